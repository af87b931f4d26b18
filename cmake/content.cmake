# The content builder, and the target `content` that runs it. Included from tools/.

add_layer(content_builder content)
target_link_libraries(content_builder PUBLIC engine PRIVATE OpenSSL::Crypto PkgConfig::Rsvg)
# It works pixel by pixel, which is too slow unoptimised even for a debug build.
target_compile_options(content_builder PRIVATE -O2)

find_file(QUICKSAND_FONT Quicksand-Bold.ttf PATHS /usr/share/fonts/truetype/quicksand REQUIRED)
find_file(DEJAVU_FONT DejaVuSans-Bold.ttf PATHS /usr/share/fonts/truetype/dejavu REQUIRED)
set_property(SOURCE content/steps/copies.cpp APPEND PROPERTY COMPILE_DEFINITIONS
             QUICKSAND_FONT="${QUICKSAND_FONT}" DEJAVU_FONT="${DEJAVU_FONT}")

find_file(SOUND_FONT MuseScore_General_Lite.sf3 PATHS /usr/share/sounds/sf3 REQUIRED)
set_property(SOURCE content/steps/sounds.cpp APPEND PROPERTY COMPILE_DEFINITIONS SOUND_FONT="${SOUND_FONT}")

# Each step is told STEP_RECIPE, a hash of the code that shapes its results, so that a change to that code makes
# them anew and a change to another step does not.
file(GLOB steps CONFIGURE_DEPENDS content/steps/*.cpp)
foreach(step IN LISTS steps)
  cmake_path(REMOVE_EXTENSION step OUTPUT_VARIABLE helper_folder)
  file(GLOB code "${step}" "${helper_folder}/*" content/raster.cpp content/sheet.cpp)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${code})
  set(recipe "")
  foreach(source IN LISTS code)
    file(SHA256 "${source}" hash)
    string(SHA256 recipe "${recipe}${hash}")
  endforeach()
  set_property(SOURCE "${step}" APPEND PROPERTY COMPILE_DEFINITIONS STEP_RECIPE="${recipe}")
endforeach()

add_executable(pelmora-content content/main.cpp)
target_link_libraries(pelmora-content PRIVATE content_builder CLI11::CLI11)
target_compile_definitions(pelmora-content PRIVATE PELMORA_VERSION="${PROJECT_VERSION}")

string(COMPARE EQUAL "${CMAKE_BUILD_TYPE}" Debug is_debug)
option(PELMORA_SHARE_CONTENT "Share the content builder's results between build folders" ${is_debug})

# It runs every time: finding that nothing has changed takes it a moment.
add_custom_target(content ALL
  COMMAND pelmora-content --assets "${PROJECT_SOURCE_DIR}/assets" --out "${PROJECT_BINARY_DIR}/content"
          $<$<BOOL:${PELMORA_SHARE_CONTENT}>:--shared-cache>
  COMMENT "Building the content"
  COMMAND_EXPAND_LISTS VERBATIM)
