file(REMOVE_RECURSE
  "librv_content_lib.a"
)
