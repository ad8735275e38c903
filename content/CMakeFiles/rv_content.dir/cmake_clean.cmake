file(REMOVE_RECURSE
  ".stamp"
  "CMakeFiles/rv_content"
)

# Per-language clean rules from dependency scanning.
foreach(lang )
  include(CMakeFiles/rv_content.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
