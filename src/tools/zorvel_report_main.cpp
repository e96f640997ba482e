/*
 * Passes the arguments after the program name to RunZorvelReport and exits with its status.
 */
#include <iostream>
#include <string>
#include <vector>

#include "tools/report_tool.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const int status = zorvel::RunZorvelReport(args, std::cout, std::cerr);
    std::cout.flush();
    return status;
}
