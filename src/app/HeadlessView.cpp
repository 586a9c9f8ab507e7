/*
 * Runs the game and its screen view without a window, giving ImGui by hand what a window backend
 * would supply. The constructor sets up store, engine, scene, context and fonts in that order,
 * then draws once, so there is a layout to click on before the first call of frame.
 */
#include "app/HeadlessView.h"

#include <imgui.h>

#include <cmath>
#include <stdexcept>

#include "app/Settings.h"
#include "core/Scenes.h"
#include "platform/Log.h"

namespace app {

HeadlessView::HeadlessView(const std::filesystem::path& dataDir, float width, float height, uint64_t seed,
                           float scale, int scene)
    : width_(width), height_(height) {
    prefs_ = std::make_unique<platform::PrefStore>(dataDir);
    engine_ = std::make_unique<platform::Engine>(seed);
    // The engine gets a plain pointer, so prefs_ must outlive it.
    engine_->setPrefs(prefs_.get());
    registerGameScenes(*engine_);
    engine_->loadSceneNow(scene);
    context_ = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    const Settings defaults;
    std::string error;
    if (!fonts_.load(defaults.fontRegular, defaults.fontBold, defaults.fontMono, defaults.fontMonoBold,
                     &error))
        throw std::runtime_error(error);
    fontSet_ = fonts_.build(scale);
    engine_->frame(0.0f);
    drawOnly();
}

HeadlessView::~HeadlessView() {
    ImGui::DestroyContext(context_);
    engine_.reset();  // the game goes before its store
}

void HeadlessView::resize(float width, float height) {
    width_ = width;
    height_ = height;
}

Panels& HeadlessView::panels() {
    // Made on first use; until then drawOnly leaves the panels out.
    if (!panels_) panels_ = std::make_unique<Panels>(settings_, [](int) {});
    return *panels_;
}

void HeadlessView::setScale(float scale) {
    // Rebuilding frees the old fonts, so the view is told before it draws again.
    fontSet_ = fonts_.build(scale);
    view_.fontsChanged();
}

void HeadlessView::drawOnly() {
    ImGuiIO& io = ImGui::GetIO();
    // NewFrame reads the size and time step, so both are set before it.
    io.DisplaySize = {width_, height_};
    io.DeltaTime = 1.0f / 60.0f;
    ImGui::NewFrame();
    view_.draw(*engine_, fontSet_, width_, height_);
    if (panels_)
        panels_->draw(*engine_, view_, fontSet_, width_, height_, int(std::lround(fontSet_.scale * 100)));
    ImGui::Render();
}

void HeadlessView::frame(float dt) {
    view_.flushPending();
    engine_->frame(dt);
    view_.invalidate();
    drawOnly();
}

bool HeadlessView::click(const platform::ui::Object* object) {
    auto r = view_.visibleRect(object);
    // Without a visible rectangle no pointer event is sent.
    if (!r) return false;
    const float x = r->x + r->w / 2, y = r->y + r->h / 2;
    view_.pointerMoved(x, y);
    view_.pointerDown(x, y);
    view_.pointerUp(x, y);
    return true;
}

}  // namespace app
