#pragma once
// The saved project catalogue, in catalogue order: what each project shows and whether it was
// bought. Its trigger, cost and effect are code and never saved. Loading matches by position.
#include <cstdint>
#include <string>
#include <vector>

struct SavedProject {
    std::string id, title, priceTag, description;
    int32_t uses = 1;
    int32_t flag = 0;

    template <class V>
    void visitFields(V& v) {
        v("id", id);
        v("title", title);
        v("priceTag", priceTag);
        v("description", description);
        v("uses", uses);
        v("flag", flag);
    }
};

struct ProjectsRecord {
    std::vector<SavedProject> projects;

    template <class V>
    void visitFields(V& v) {
        v("projects", projects);
    }
};
