#pragma once
// Two summaries compared field by field: one line per difference, named by its path
// ("projects[12].time: expected 1520.4, got 1533.1"), so a change in play reads at a glance.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

std::vector<std::string> summaryDifferences(const nlohmann::json& expected, const nlohmann::json& actual,
                                            const std::string& path = "");
