file(REMOVE_RECURSE
  "librv_host.a"
)
