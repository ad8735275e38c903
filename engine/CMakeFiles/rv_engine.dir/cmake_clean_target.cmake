file(REMOVE_RECURSE
  "librv_engine.a"
)
