// Test helper: reads a stop report ("LSTA" payload) back into its message and frames.
#pragma once

#include <string>
#include <vector>

struct StopReportVariable {
    std::string name;
    int type = -1;
    std::string value;
};

struct StopReportFrame {
    std::string source;
    std::string function;
    int line = 0;
    std::vector<StopReportVariable> upvalues;
    std::vector<StopReportVariable> locals;
};

struct StopReport {
    std::string message;
    std::vector<StopReportFrame> frames;
    bool complete = false; // every byte was read as fields
};

StopReport ReadStopReport(const std::string& payload);
// The variable of that name in the list, or an empty one with type -1.
StopReportVariable FindVariable(const std::vector<StopReportVariable>& list, const std::string& name);
