file(REMOVE_RECURSE
  "CMakeFiles/rvcontent.dir/content/main.cpp.o"
  "CMakeFiles/rvcontent.dir/content/main.cpp.o.d"
  "rvcontent"
  "rvcontent.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/rvcontent.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
