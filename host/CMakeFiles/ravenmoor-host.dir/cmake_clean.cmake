file(REMOVE_RECURSE
  "CMakeFiles/ravenmoor-host.dir/main.cpp.o"
  "CMakeFiles/ravenmoor-host.dir/main.cpp.o.d"
  "ravenmoor"
  "ravenmoor.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/ravenmoor-host.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
