#pragma once
#include <vector>

namespace Helpers {

constexpr int WHILE_LOOP_INSANITY = 10000;

void StartWhileLoopCounter();
// Counts one pass of a guarded loop; false once WHILE_LOOP_INSANITY passes were made since the start.
bool WhileLoopTick(bool errorOnInsane);
int whileLoopCounter();

int KeepBetween(int num, int min, int max);

}  // namespace Helpers

namespace Splice {

// Removes `count` elements from `source` starting at `index` and returns them in order.
template <class T>
std::vector<T> SpliceList(std::vector<T>& source, int index, int count) {
    std::vector<T> taken;
    if (index < 0 || count <= 0 || index >= int(source.size())) return taken;
    const int end = index + count > int(source.size()) ? int(source.size()) : index + count;
    taken.assign(source.begin() + index, source.begin() + end);
    source.erase(source.begin() + index, source.begin() + end);
    return taken;
}

}  // namespace Splice
