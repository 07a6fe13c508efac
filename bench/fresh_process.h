#pragma once
// Start-up costs that a long-lived benchmark process would hide (the first
// touch of every page, libraries loaded on first use) are measured in a new
// process each time: the benchmark runs a program, which prints its
// measures as name=value words on its standard output.
#include <map>
#include <string>
#include <vector>

// The program beside this benchmark's own executable.
std::string beside_this_program(const std::string& name);

// Runs the program with these arguments and answers its measures. Throws
// std::runtime_error when it cannot start or does not end with status 0.
std::map<std::string, double> run_fresh(const std::vector<std::string>& command);

// Prints measures the way run_fresh reads them.
void report(const std::map<std::string, double>& measures);

// Peak resident memory of this process so far, in MiB.
double peak_mib();
