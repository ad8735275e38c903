
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/chat/tools/content/Builder.cpp" "tools/CMakeFiles/rv_content_lib.dir/content/Builder.cpp.o" "gcc" "tools/CMakeFiles/rv_content_lib.dir/content/Builder.cpp.o.d"
  "/work/wt/chat/tools/content/Files.cpp" "tools/CMakeFiles/rv_content_lib.dir/content/Files.cpp.o" "gcc" "tools/CMakeFiles/rv_content_lib.dir/content/Files.cpp.o.d"
  "/work/wt/chat/tools/content/Fonts.cpp" "tools/CMakeFiles/rv_content_lib.dir/content/Fonts.cpp.o" "gcc" "tools/CMakeFiles/rv_content_lib.dir/content/Fonts.cpp.o.d"
  "/work/wt/chat/tools/content/Layouts.cpp" "tools/CMakeFiles/rv_content_lib.dir/content/Layouts.cpp.o" "gcc" "tools/CMakeFiles/rv_content_lib.dir/content/Layouts.cpp.o.d"
  "/work/wt/chat/tools/content/Problems.cpp" "tools/CMakeFiles/rv_content_lib.dir/content/Problems.cpp.o" "gcc" "tools/CMakeFiles/rv_content_lib.dir/content/Problems.cpp.o.d"
  "/work/wt/chat/tools/content/Raster.cpp" "tools/CMakeFiles/rv_content_lib.dir/content/Raster.cpp.o" "gcc" "tools/CMakeFiles/rv_content_lib.dir/content/Raster.cpp.o.d"
  "/work/wt/chat/tools/content/Sheets.cpp" "tools/CMakeFiles/rv_content_lib.dir/content/Sheets.cpp.o" "gcc" "tools/CMakeFiles/rv_content_lib.dir/content/Sheets.cpp.o.d"
  "/work/wt/chat/tools/content/StbRectPack.cpp" "tools/CMakeFiles/rv_content_lib.dir/content/StbRectPack.cpp.o" "gcc" "tools/CMakeFiles/rv_content_lib.dir/content/StbRectPack.cpp.o.d"
  "/work/wt/chat/tools/content/TableWrapper.cpp" "tools/CMakeFiles/rv_content_lib.dir/content/TableWrapper.cpp.o" "gcc" "tools/CMakeFiles/rv_content_lib.dir/content/TableWrapper.cpp.o.d"
  "/work/wt/chat/tools/content/Tables.cpp" "tools/CMakeFiles/rv_content_lib.dir/content/Tables.cpp.o" "gcc" "tools/CMakeFiles/rv_content_lib.dir/content/Tables.cpp.o.d"
  "/work/wt/chat/tools/content/Texts.cpp" "tools/CMakeFiles/rv_content_lib.dir/content/Texts.cpp.o" "gcc" "tools/CMakeFiles/rv_content_lib.dir/content/Texts.cpp.o.d"
  "/work/wt/chat/tools/content/WorldMap.cpp" "tools/CMakeFiles/rv_content_lib.dir/content/WorldMap.cpp.o" "gcc" "tools/CMakeFiles/rv_content_lib.dir/content/WorldMap.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
