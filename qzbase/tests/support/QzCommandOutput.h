// The output of a program the tests run beside the library (an independent reader of
// the drawings it saves).
#pragma once

#include <cstdio>
#include <string>

// All that the shell command writes to its standard output; empty where it cannot be
// started.
inline std::string CommandOutput(const std::string& cmd)
{
    std::string out;
    if (std::FILE* p = ::popen(cmd.c_str(), "r")) {
        char buf[4096];
        for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;)
            out.append(buf, n);
        ::pclose(p);
    }
    return out;
}
