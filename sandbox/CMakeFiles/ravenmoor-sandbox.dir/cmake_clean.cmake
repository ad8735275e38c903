file(REMOVE_RECURSE
  "CMakeFiles/ravenmoor-sandbox.dir/main.cpp.o"
  "CMakeFiles/ravenmoor-sandbox.dir/main.cpp.o.d"
  "ravenmoor-sandbox"
  "ravenmoor-sandbox.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/ravenmoor-sandbox.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
