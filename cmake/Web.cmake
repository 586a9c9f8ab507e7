# The web build (the `web` preset): the same code compiled by emscripten, for a page in the
# browser and for Node (the console, the autoplayer and the tests). The libraries come from
# build/web-deps, which scripts/web builds from Debian's source packages.
set(ORVANDEL_WEB_DEPS "${CMAKE_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH "Libraries built by scripts/web")
if(NOT EXISTS ${ORVANDEL_WEB_DEPS}/lib/libSDL2.a)
  message(FATAL_ERROR "No libraries in ${ORVANDEL_WEB_DEPS}: run scripts/web build")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH ${ORVANDEL_WEB_DEPS})
list(APPEND CMAKE_PREFIX_PATH ${ORVANDEL_WEB_DEPS})

# The saves and the console catch what the JSON reader throws.
add_compile_options(-fexceptions)
# Programs run under Node on the real file system, exit with their status and grow their memory
# as the game does; the page sets its own (orvandel_web_page below).
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1 -sNODERAWFS=1 -sENVIRONMENT=node -sEXIT_RUNTIME=1)

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES ${ORVANDEL_WEB_DEPS}/include)

# What the browser does differently lives in web/ beside the desktop's file of the same name,
# which it replaces in this build; a file there without a namesake is the web build's alone.
function(orvandel_web_variants var dir)
  set(sources ${${var}})
  file(GLOB variants CONFIGURE_DEPENDS ${dir}/web/*.cpp)
  foreach(variant IN LISTS variants)
    get_filename_component(name ${variant} NAME)
    list(REMOVE_ITEM sources ${dir}/${name})
    list(APPEND sources ${variant})
  endforeach()
  set(${var} ${sources} PARENT_SCOPE)
endfunction()
