/*
 * Draws a full-screen window of graphs, one for each series the game has reached. draw puts up the
 * controls first; they write range and logarithmic, which graph then reads, so a new choice shows
 * in the same frame. The range picks one tier of the history, and every graph of that frame takes
 * its samples from it. graph works in axis units, which are powers of ten on a logarithmic scale,
 * and turns them back into values only for the labels. The two text functions word the values and
 * times.
 */
#include "app/StatsView.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/PanelLook.h"
#include "app/TextLayout.h"
#include "format/Notation.h"
#include "format/NumberFormat.h"

namespace app {
namespace {

using stats::History;
using stats::Series;
using stats::Tier;

// Seconds covered by a range. Zero is a signal, not a length: graph then starts at the tier's
// oldest sample.
double span(History::Range r) {
    switch (r) {
        case History::Range::LastTenMinutes:
            return 600;
        case History::Range::LastHour:
            return 3600;
        case History::Range::WholeGame:
            break;
    }
    return 0;  // as long as the game
}

// A value on the graph's axis: logarithmic graphs plot the power of ten.
double axis(double v, bool logarithmic) {
    // Values below 0.001 are raised to it, so zero is plotted at -3 instead of minus infinity,
    // which would ruin the scale.
    return logarithmic ? std::log10(std::max(v, 1e-3)) : v;
}
// The inverse of axis, except that a value raised to 0.001 comes back as 0.001.
double fromAxis(double a, bool logarithmic) {
    return logarithmic ? std::pow(10.0, a) : a;
}

}  // namespace

// The unit goes in front, and a value that is not finite gives a bare "-" without it. The size
// test ignores the sign, so -2000 is written in the short form as well; 12 gets no decimals and
// 12.5 gets two.
std::string statValueText(double value, std::string_view unit) {
    if (!std::isfinite(value)) return "-";
    std::string text(unit);
    if (std::fabs(value) > 999)
        text += format::shortForm(value, format::notation());
    else
        text += format::formatWithCommas(value, value == std::floor(value) ? 0 : 2);
    return text;
}

// Names two units at most and leaves out a zero second one: 3725 gives "1 hour 2 minutes", its 5
// seconds dropped, and 3600 gives "1 hour". Negative time counts as 0 seconds.
std::string gameTimeText(double seconds) {
    const long total = long(std::max(0.0, std::floor(seconds)));
    const long h = total / 3600, m = total / 60 % 60, s = total % 60;
    auto part = [](long n, const char* word) { return std::to_string(n) + " " + word + (n == 1 ? "" : "s"); };
    if (h > 0) return part(h, "hour") + (m > 0 ? " " + part(m, "minute") : "");
    if (m > 0) return part(m, "minute") + (s > 0 ? " " + part(s, "second") : "");
    return part(s, "second");
}

// Closing takes effect only through the result: the frame in which the button is pressed is still
// drawn to its end. Both ways out call End, which ImGui needs for every Begin.
bool StatsView::draw(const History* history, const FontSet& fonts, float width, float height, float& scroll,
                     ViewPlace& place) {
    const float s = fonts.scale;
    bool open = true;
    PanelLook panel(fonts);
    ImGui::SetNextWindowPos({0, 0});
    ImGui::SetNextWindowSize({width, height});
    ImGui::Begin("Statistics", nullptr, PanelLook::kFullScreen);
    takeScroll(scroll, place, "Statistics");
    ImGui::PushFont(fonts.pick(Face::Bold, 20 * s));
    ImGui::TextUnformatted("Statistics");
    ImGui::PopFont();
    // The way out at the right of the title, or under it in a narrow window; the choices after it
    // in a row that goes on below where the width runs out.
    const float closeW = buttonWidth("Close (Esc)");
    const float right = ImGui::GetWindowContentRegionMax().x - closeW;
    // The item's edge is in screen coordinates and right is in window coordinates, hence the
    // window position taken off.
    if (ImGui::GetItemRectMax().x - ImGui::GetWindowPos().x + ImGui::GetStyle().ItemSpacing.x <= right)
        ImGui::SameLine(right);
    if (ImGui::Button("Close (Esc)")) open = false;

    bool first = true;
    // The width a radio button will take, needed before it is drawn to decide whether it still
    // fits on the row.
    auto radioWidth = [](const char* label) {
        return ImGui::GetFrameHeight() + ImGui::GetStyle().ItemInnerSpacing.x + ImGui::CalcTextSize(label).x;
    };
    for (auto [r, label] : {std::pair{History::Range::LastTenMinutes, "Last 10 minutes"},
                            std::pair{History::Range::LastHour, "Last hour"},
                            std::pair{History::Range::WholeGame, "Whole game"}}) {
        if (!first) sameLineIfFits(radioWidth(label));
        first = false;
        if (ImGui::RadioButton(label, range == r)) range = r;
    }
    sameLineIfFits(radioWidth("Logarithmic scale") + 12 * s);
    // A cursor past the left padding means the row goes on, so the checkbox gets a gap before it;
    // on a fresh row it starts at the edge.
    if (ImGui::GetCursorPosX() > ImGui::GetStyle().WindowPadding.x) {
        ImGui::Dummy({12 * s, 0});
        ImGui::SameLine();
    }
    checkbox(fonts, "Logarithmic scale", &logarithmic);

    // Without a history the view shows the same message as with an empty tier. The size test also
    // guards graph, which reads the sample at size() - 1.
    const Tier* tier = history ? &history->tier(range) : nullptr;
    if (!tier || tier->size() == 0) {
        ImGui::Spacing();
        ImGui::TextUnformatted("No samples yet: the graphs fill in as the game runs, one point a second.");
        ImGui::End();
        return open;
    }
    // The graphs in as many columns as fit, each at least 300 units wide.
    int shown = 0;
    // Counted ahead of drawing, as the number of rows sets the cell height. The loop below must
    // skip by the same test, or cells would land outside the space reserved for them.
    for (int i = 0; i < stats::kSeriesCount; ++i) shown += history->reached(stats::series(i));
    const ImVec2 origin = ImGui::GetCursorScreenPos();
    const float gap = 16 * s;
    const float areaW = width - origin.x - gap;
    // N columns have only N - 1 gaps between them, so one gap is added to the area before
    // dividing. At scale 1 an area of 932 gives 948 / 316 = 3 columns, and 931 gives 2.
    const int columns = std::clamp(int((areaW + gap) / ((300 + 16) * s)), 1, 3);
    const int rows = (shown + columns - 1) / columns;
    const float cellW = (areaW - gap * float(columns - 1)) / float(columns);
    // The rows share the height that is left, but none goes below 140 units; beyond that the
    // content grows taller than the window. The inner max avoids dividing by zero when nothing is
    // shown.
    const float cellH =
        std::max(140 * s, (height - origin.y - gap - gap * float(rows - 1)) / float(std::max(rows, 1)));
    ImDrawList* list = ImGui::GetWindowDrawList();
    int n = 0;
    for (int i = 0; i < stats::kSeriesCount; ++i) {
        const Series series = stats::series(i);
        if (!history->reached(series)) continue;
        const ImVec2 at{origin.x + float(n % columns) * (cellW + gap),
                        origin.y + float(n / columns) * (cellH + gap)};
        graph(list, *tier, series, at, {cellW, cellH}, fonts);
        ++n;
    }
    // Drawing through the list does not move ImGui's cursor; this claims the space, so the window
    // knows its content's height and can scroll.
    ImGui::Dummy({areaW, float(rows) * (cellH + gap)});
    ImGui::End();
    return open;
}

// Draws one graph into the rectangle at, size, in screen coordinates; the tier must hold a sample.
// The heading's height, the widest value label and the rows of time labels are measured first,
// since the plot gets what they leave.
void StatsView::graph(ImDrawList* list, const Tier& tier, Series series, ImVec2 at, ImVec2 size,
                      const FontSet& fonts) {
    const float s = fonts.scale;
    const stats::SeriesInfo& info = stats::info(series);
    ImFont* small = fonts.pick(Face::Regular, 12 * s);
    const float labelH = 12 * s * 1.3f;

    // The heading: the value's name and its newest value, on two lines in a narrow graph.
    const double newest = tier.value(series, tier.size() - 1);
    const std::string title = std::string(info.title) + ": " + statValueText(newest, info.unit);
    TextStyle titleStyle;
    titleStyle.face = Face::Bold;
    titleStyle.pixels = 15 * s;
    TextLayout heading;
    layoutText(fonts, title, titleStyle, size.x, heading);
    for (const TextPiece& p : heading.pieces)
        list->AddText(p.font, heading.pixels, {at.x + p.x, at.y + p.y}, PanelLook::kInk, p.text.data(),
                      p.text.data() + p.text.size());

    // The time shown, and what the samples in it span.
    const double last = tier.time(tier.size() - 1);
    // The start is not moved up to the oldest sample: with samples from 0 to 300 seconds, the
    // ten-minute view starts at -300 and the line fills the right half.
    const double first = span(range) > 0 ? last - span(range) : tier.time(0);
    // Starts inside out, so the first finite sample sets both ends; if there is none, lo stays
    // above hi and both become 0 below.
    double lo = std::numeric_limits<double>::infinity(), hi = -lo;
    size_t begin = 0;
    while (begin < tier.size() && tier.time(begin) < first) ++begin;
    for (size_t i = begin; i < tier.size(); ++i) {
        const double v = tier.value(series, i);
        if (!std::isfinite(v)) continue;
        lo = std::min(lo, axis(v, logarithmic));
        hi = std::max(hi, axis(v, logarithmic));
    }
    if (!(lo <= hi)) lo = hi = 0;
    // A flat series is given some height, as yOf divides by hi - lo. A constant 50 is shown from
    // 45 to 55, and a constant 1000 on the logarithmic scale from 2.5 to 3.5, so the line runs
    // through the middle.
    if (hi - lo < 1e-9 * std::max(1.0, std::fabs(hi))) {
        const double pad = logarithmic ? 0.5 : std::max(1.0, std::fabs(hi) * 0.1);
        lo -= pad;
        hi += pad;
    }

    // Labels of the value axis on the left, as wide as the widest of them.
    std::string labels[3];
    float labelW = 0;
    for (int k = 0; k < 3; ++k) {
        // Top, middle and bottom in axis units: on a logarithmic scale from 10 to 1000 the middle
        // label reads 100.
        labels[k] = statValueText(fromAxis(hi - (hi - lo) * k / 2, logarithmic), info.unit);
        labelW = std::max(labelW, small->CalcTextSizeA(12 * s, FLT_MAX, 0, labels[k].c_str()).x);
    }
    // The times under the plot, at its two ends; one above the other when they would meet.
    const std::string from = gameTimeText(first), to = gameTimeText(last);
    const float fromW = small->CalcTextSizeA(12 * s, FLT_MAX, 0, from.c_str()).x;
    const float toW = small->CalcTextSizeA(12 * s, FLT_MAX, 0, to.c_str()).x;
    const bool timesStacked = fromW + toW + 12 * s > size.x - labelW - 6 * s;
    const float timesH = timesStacked ? 2 * labelH : labelH;
    const ImVec2 plot0{at.x + labelW + 6 * s, at.y + heading.height + 4 * s};
    const ImVec2 plot1{at.x + size.x, at.y + size.y - timesH - 2 * s};
    // Too little room for a plot: only the heading stays.
    if (plot1.x - plot0.x < 20 || plot1.y - plot0.y < 20) return;
    list->AddRectFilled(plot0, plot1, PanelLook::kPlot);
    for (int k = 0; k < 3; ++k) {
        const float y = plot0.y + (plot1.y - plot0.y) * float(k) / 2;
        if (k == 1) list->AddLine({plot0.x, y}, {plot1.x, y}, PanelLook::kGrid);
        const float ty = std::clamp(y - labelH / 2, plot0.y - 2 * s, plot1.y - labelH + 2 * s);
        const float w = small->CalcTextSizeA(12 * s, FLT_MAX, 0, labels[k].c_str()).x;
        list->AddText(small, 12 * s, {plot0.x - 6 * s - w, ty}, PanelLook::kLabel, labels[k].c_str());
    }
    list->AddRect(plot0, plot1, PanelLook::kGrid);
    list->AddText(small, 12 * s, {plot0.x, plot1.y + 2 * s}, PanelLook::kLabel, from.c_str());
    list->AddText(small, 12 * s, {plot1.x - toW, plot1.y + 2 * s + (timesStacked ? labelH : 0)},
                  PanelLook::kLabel, to.c_str());

    // The line, one bar per pixel column from its lowest to its highest sample (and to where the
    // column before it ended, so a jump is drawn): thousands of samples cost a few hundred bars,
    // and a spike is never lost.
    const float w = plot1.x - plot0.x, h = plot1.y - plot0.y;
    const float thick = std::max(1.5f, 1.5f * s);
    // With a single sample first equals last; the floor of one second keeps the division below
    // from being 0 / 0.
    const double dt = std::max(1.0, last - first);
    // Screen y grows downwards, so hi lands on the plot's top edge and lo on its bottom edge.
    auto yOf = [&](double a) { return plot1.y - float((a - lo) / (hi - lo)) * h; };
    int column = -1;
    float top = 0, bottom = 0, end = 0;
    bool joined = false;  // the column before held samples: this one joins it
    // Draws the column gathered so far, at least thick high, since a single sample has no height
    // of its own. It does nothing when no column is open, so it may be called after a gap or at
    // the end.
    auto bar = [&] {
        if (column < 0) return;
        const float x = plot0.x + float(column);
        const float mid = (top + bottom) / 2;
        list->AddRectFilled({x, std::min(top, mid - thick / 2)}, {x + 1, std::max(bottom, mid + thick / 2)},
                            PanelLook::kLine);
    };
    for (size_t i = begin; i < tier.size(); ++i) {
        const double v = tier.value(series, i);
        if (!std::isfinite(v)) {  // a gap: not reached yet
            bar();
            column = -1;
            joined = false;
            continue;
        }
        // Scaled by w - 1, so the newest sample falls in the last pixel column and not one past
        // the plot.
        const int c = int(std::floor(float((tier.time(i) - first) / dt) * (w - 1)));
        const float y = yOf(axis(v, logarithmic));
        if (c != column) {
            // The finished column is drawn before its values are replaced, and joined is read
            // before column changes. It is false for the first sample and after a gap.
            bar();
            joined = column >= 0;
            column = c;
            top = bottom = y;
            // If the last column ended at y 80 and this one starts at 50, the bar covers 50 to 80.
            if (joined) {
                top = std::min(top, end);
                bottom = std::max(bottom, end);
            }
        } else {
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
        // The latest sample, not the extreme, is where the next column joins on.
        end = y;
    }
    // Bars are drawn only when the column changes, so the last one is still open here.
    bar();
}

}  // namespace app
