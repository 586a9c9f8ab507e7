#pragma once
namespace platform::ui {
class Screen;
}

// The template of a project's box: one button holding the title, price tag and description, and
// the blinking component that flashes the button when the project is first offered.
inline constexpr const char* kProjectBoxTemplate = "ProjectBox";
void registerProjectBoxTemplate(platform::ui::Screen& screen);
