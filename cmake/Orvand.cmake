# Compiler settings and the functions that every folder's CMakeLists.txt uses.

# A layer may use only the layers before it. scripts/lint reads this line too.
set(ORVAND_LAYERS platform core imaging annotations records editor archive acquisition output admin shell)

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_AUTOMOC ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)

find_package(PkgConfig REQUIRED)
find_package(Qt6 6.4 REQUIRED COMPONENTS Concurrent DBus Network PrintSupport Sql Test Widgets Xml)

add_compile_options(-fPIC -fvisibility=hidden -fvisibility-inlines-hidden
                    -Wall -Wextra -Werror -Wno-missing-field-initializers)
if(CMAKE_CXX_COMPILER_ID STREQUAL GNU)
  # GCC 12 reports these inside the standard library's own headers when it optimises.
  add_compile_options(-Wno-maybe-uninitialized -Wno-restrict -Wno-array-bounds -Wno-stringop-overflow)
else()
  add_compile_options(-Wno-missing-braces -Wno-unused-lambda-capture -Wno-unused-private-field)
endif()
if(ORVAND_SANITIZE)
  add_compile_options(-fsanitize=address,undefined,fuzzer-no-link -fno-sanitize-recover=all -gline-tables-only)
  add_link_options(-fsanitize=address,undefined)
endif()
add_compile_definitions(QT_NO_KEYWORDS)
include_directories(${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/include)
link_libraries(Qt6::Concurrent Qt6::DBus Qt6::Network Qt6::PrintSupport Qt6::Sql Qt6::Widgets Qt6::Xml)

set(ORVAND_COMMON_HEADERS
    <algorithm> <array> <cmath> <functional> <map> <memory> <optional> <span> <variant> <vector>
    <QAction> <QApplication> <QBoxLayout> <QCheckBox> <QComboBox> <QDateTime> <QDialog> <QDialogButtonBox>
    <QDir> <QFile> <QFormLayout> <QGroupBox> <QHeaderView> <QImage> <QKeyEvent> <QLabel> <QLineEdit>
    <QListWidget> <QMenu> <QPainter> <QPointer> <QPushButton> <QRegularExpression> <QSpinBox> <QTimer>
    <QToolButton> <QTreeWidget> <QUrl> <QVariant>)

# A target that only holds a precompiled header for others to reuse.
function(orvand_header_cache name)
  file(CONFIGURE OUTPUT ${name}.cpp CONTENT "")
  add_library(${name} OBJECT ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
  set_target_properties(${name} PROPERTIES AUTOMOC OFF)
  target_precompile_headers(${name} PRIVATE ${ORVAND_COMMON_HEADERS} ${ARGN})
endfunction()
orvand_header_cache(orvand_headers)

# Sets `variable` to the sources in the given folders and below them.
function(orvand_sources variable)
  set(found)
  foreach(folder IN LISTS ARGN)
    file(GLOB_RECURSE files CONFIGURE_DEPENDS ${folder}/*.cpp ${folder}/*.h ${folder}/*.qrc)
    list(APPEND found ${files})
  endforeach()
  set(${variable} ${found} PARENT_SCOPE)
endfunction()

# A static library of everything in `folder`, built on the libraries that follow.
function(orvand_library name folder)
  orvand_sources(sources ${folder})
  # moc runs again only when a file that it knows has changed, so this one changes with the list.
  string(REPLACE ${PROJECT_SOURCE_DIR} "" listed "${sources}")
  string(MD5 listed "${listed}")
  file(CONFIGURE OUTPUT ${name}.cpp CONTENT "// ${listed}\n")
  add_library(${name} STATIC ${sources} ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
  target_link_libraries(${name} PUBLIC ${ARGN})
  target_precompile_headers(${name} REUSE_FROM orvand_headers)
endfunction()

# Links outside libraries by their pkg-config names.
function(orvand_link_packages target)
  foreach(package IN LISTS ARGN)
    pkg_check_modules(${package} REQUIRED QUIET IMPORTED_TARGET GLOBAL ${package})
    # glibc no longer needs -pthread, and GCC refuses a precompiled header that was made without it.
    list(REMOVE_ITEM ${package}_CFLAGS_OTHER -pthread -D_REENTRANT)
    set_target_properties(PkgConfig::${package} PROPERTIES INTERFACE_COMPILE_OPTIONS "${${package}_CFLAGS_OTHER}")
    target_link_libraries(${target} PRIVATE PkgConfig::${package})
  endforeach()
endfunction()

# Loops over pixels are optimised in every build: unoptimised they make the tests crawl.
function(orvand_optimise)
  orvand_sources(sources ${ARGN})
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  if(sources)
    set_source_files_properties(${sources} PROPERTIES COMPILE_OPTIONS -O3 SKIP_PRECOMPILE_HEADERS ON)
  endif()
endfunction()

# Gives a program or library the version block that TVersionInfo reads.
function(orvand_version_block target)
  set(fields "ProductName=Orvand|FileVersion=${PROJECT_VERSION}.0|ProductVersion=${PROJECT_VERSION}")
  file(CONFIGURE OUTPUT ${target}_version.cpp
       CONTENT "#include \"platform/version/TVersionInfo.h\"\nORVAND_VERSION_BLOCK(\"${fields}\");\n")
  target_sources(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${target}_version.cpp)
endfunction()
