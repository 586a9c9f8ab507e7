#pragma once
// The saved screen: the names of the objects in each of the four columns at the last layout, and
// every panel reveal of the game in order. Loading reads back only the reveals and replays them.
#include <cstdint>
#include <string>
#include <vector>

struct ScreenRecord {
    std::vector<std::string> columnAObjectList, columnBObjectList, columnCObjectList, columnDObjectList;
    std::vector<int32_t> listOfAllDisplayCalls;  // values 0 to 21

    template <class V>
    void visitFields(V& v) {
        v("columnAObjectList", columnAObjectList);
        v("columnBObjectList", columnBObjectList);
        v("columnCObjectList", columnCObjectList);
        v("columnDObjectList", columnDObjectList);
        v("listOfAllDisplayCalls", listOfAllDisplayCalls);
    }
};
