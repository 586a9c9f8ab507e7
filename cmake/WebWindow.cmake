# The window's libraries in the web build, as scripts/web built them: SDL2 and SDL2_mixer, Dear
# ImGui with its SDL2 and OpenGL ES 3 backends; WebGL 2 is the browser's.
add_library(PkgConfig::ORVANDEL_WINDOW INTERFACE IMPORTED)
set_target_properties(PkgConfig::ORVANDEL_WINDOW PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${ORVANDEL_WEB_DEPS}/include/SDL2;${ORVANDEL_WEB_DEPS}/include/imgui;${ORVANDEL_WEB_DEPS}/include/stb"
  INTERFACE_COMPILE_DEFINITIONS IMGUI_IMPL_OPENGL_ES3
  INTERFACE_LINK_LIBRARIES
    "${ORVANDEL_WEB_DEPS}/lib/libimgui.a;${ORVANDEL_WEB_DEPS}/lib/libSDL2_mixer.a;${ORVANDEL_WEB_DEPS}/lib/libSDL2.a;${ORVANDEL_WEB_DEPS}/lib/libstb.a")
add_library(OpenGL::GL INTERFACE IMPORTED)
