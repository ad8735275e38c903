file(REMOVE_RECURSE
  "CMakeFiles/rv_content_lib.dir/content/Builder.cpp.o"
  "CMakeFiles/rv_content_lib.dir/content/Builder.cpp.o.d"
  "CMakeFiles/rv_content_lib.dir/content/Files.cpp.o"
  "CMakeFiles/rv_content_lib.dir/content/Files.cpp.o.d"
  "CMakeFiles/rv_content_lib.dir/content/Fonts.cpp.o"
  "CMakeFiles/rv_content_lib.dir/content/Fonts.cpp.o.d"
  "CMakeFiles/rv_content_lib.dir/content/Layouts.cpp.o"
  "CMakeFiles/rv_content_lib.dir/content/Layouts.cpp.o.d"
  "CMakeFiles/rv_content_lib.dir/content/Problems.cpp.o"
  "CMakeFiles/rv_content_lib.dir/content/Problems.cpp.o.d"
  "CMakeFiles/rv_content_lib.dir/content/Raster.cpp.o"
  "CMakeFiles/rv_content_lib.dir/content/Raster.cpp.o.d"
  "CMakeFiles/rv_content_lib.dir/content/Sheets.cpp.o"
  "CMakeFiles/rv_content_lib.dir/content/Sheets.cpp.o.d"
  "CMakeFiles/rv_content_lib.dir/content/StbRectPack.cpp.o"
  "CMakeFiles/rv_content_lib.dir/content/StbRectPack.cpp.o.d"
  "CMakeFiles/rv_content_lib.dir/content/TableWrapper.cpp.o"
  "CMakeFiles/rv_content_lib.dir/content/TableWrapper.cpp.o.d"
  "CMakeFiles/rv_content_lib.dir/content/Tables.cpp.o"
  "CMakeFiles/rv_content_lib.dir/content/Tables.cpp.o.d"
  "CMakeFiles/rv_content_lib.dir/content/Texts.cpp.o"
  "CMakeFiles/rv_content_lib.dir/content/Texts.cpp.o.d"
  "CMakeFiles/rv_content_lib.dir/content/WorldMap.cpp.o"
  "CMakeFiles/rv_content_lib.dir/content/WorldMap.cpp.o.d"
  "librv_content_lib.a"
  "librv_content_lib.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/rv_content_lib.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
