// The reset every fixture starts from covers the whole program: each variable at file scope in
// src/ is named in program_state.cpp, reset there or said there why it needs no reset. A new
// one fails here until it is.
#include "program_state.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path source_root = fs::path(VELDRANE_CONTENT_DIR) / "..";

std::string read_file(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Names defined by lines at column 0 that end in ';' and are not constant: the variables a
// source file keeps (a definition inside an anonymous namespace starts at column 0 too).
std::vector<std::string> file_scope_variables(const std::string& text)
{
    static const std::regex definition(
        R"(^(static )?([A-Za-z_][\w:<>, ]*(?:\*|&| )+)([a-z_]\w*)\s*((?:\[[^\]]*\])*)\s*(=[^;]*|\{[^}]*\})?;\s*(//.*)?$)");
    static const std::regex not_a_variable(R"(^(constexpr|const |using|namespace|struct|enum|class|typedef|return|extern|template|friend)\b)");
    std::vector<std::string> names;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::smatch m;
        if (std::regex_search(line, not_a_variable) && line.rfind("const char* ", 0) != 0)
            continue;
        if (!std::regex_match(line, m, definition) || line.find('(') != std::string::npos)
            continue;
        // A pointer to constants is itself a variable; a constant pointer is not.
        if (m[2].str().find("const") != std::string::npos && line.find("* const ") != std::string::npos)
            continue;
        names.push_back(m[3].str());
    }
    return names;
}

}  // namespace

TEST(ProgramState, TheScanFindsVariablesAndLeavesConstants)
{
    const std::string text =
        "int counter = 0;\n"
        "static uint32_t table[4][2];\n"
        "const char* title = \"\";\n"
        "page_state page;\n"
        "constexpr int LIMIT = 3;\n"
        "const char* const names[2] = {\"a\", \"b\"};\n"
        "const int fixed = 1;\n"
        "void step();\n"
        "    int local = 0;\n";
    EXPECT_EQ(file_scope_variables(text), (std::vector<std::string>{"counter", "table", "title", "page"}));
}

TEST(ProgramState, ResetNamesEveryFileScopeVariable)
{
    // Its text without the #include lines, whose paths name subsystems too.
    const std::string reset = std::regex_replace(read_file(source_root / "tests" / "unit" / "program_state.cpp"),
                                                 std::regex("#include[^\n]*"), "");
    ASSERT_NE(reset.find("reset_program_state"), std::string::npos) << "program_state.cpp not found under " << source_root;
    int scanned = 0;
    for (const auto& entry : fs::recursive_directory_iterator(source_root / "src")) {
        const fs::path& path = entry.path();
        const fs::path inside = fs::relative(path, source_root / "src");
        if (path.extension() != ".cpp" || *inside.begin() == "platform")
            continue;
        scanned++;
        for (const std::string& name : file_scope_variables(read_file(path)))
            EXPECT_TRUE(std::regex_search(reset, std::regex("\\b" + name + "\\b")))
                << name << " (" << path.filename().string() << ") is neither reset by reset_program_state nor said to need no reset";
    }
    EXPECT_GT(scanned, 10);
}
