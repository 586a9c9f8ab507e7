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
# which it replaces in this build.
function(orvandel_web_variants var)
  set(sources ${${var}})
  foreach(source IN LISTS sources)
    get_filename_component(dir ${source} DIRECTORY)
    get_filename_component(name ${source} NAME)
    if(EXISTS ${dir}/web/${name})
      list(REMOVE_ITEM sources ${source})
      list(APPEND sources ${dir}/web/${name})
    endif()
  endforeach()
  set(${var} ${sources} PARENT_SCOPE)
endfunction()
