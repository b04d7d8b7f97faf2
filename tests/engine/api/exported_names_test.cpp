// The library's dynamic symbols: every built function of the interface table resolves by name, no
// other function of the table does, and nothing but kx... names is exported.
#include "engine/api/Kadrix.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

struct TableRow {
    bool built;
    const char* name;
};

const std::vector<TableRow>& InterfaceTable()
{
// Turns each entry of KX_FUNCTIONS into a row with its built flag and its name as text, dropping
// result and parameters, so the table cannot drift from the interface list.
#define KX_TABLE_ROW(built, result, name, parameters) {built != 0, #name},
    static const std::vector<TableRow> rows = {KX_FUNCTIONS(KX_TABLE_ROW)};
#undef KX_TABLE_ROW
    return rows;
}

struct LibraryCloser {
    // unique_ptr calls this only for a non-null handle, so a failed dlopen closes nothing.
    void operator()(void* library) const { dlclose(library); }
};

TEST(ExportedNames, TableListsThe405FunctionsOnce)
{
    std::vector<std::string> names;
    for (const TableRow& row : InterfaceTable())
        names.push_back(row.name);
    // Sorting puts equal names side by side, where adjacent_find can see them.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names.size(), 405u);
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
}

TEST(ExportedNames, BuiltFunctionsResolveAndOthersDoNot)
{
    std::unique_ptr<void, LibraryCloser> library(dlopen(KADRIX_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL));
    ASSERT_TRUE(library) << dlerror();
    int built = 0;
    for (const TableRow& row : InterfaceTable()) {
        void* function = dlsym(library.get(), row.name);
        // Checks both ways: a built function that is missing fails, and so does an exported one
        // marked as not built.
        EXPECT_EQ(function != nullptr, row.built) << row.name;
        built += row.built ? 1 : 0;
    }
    std::printf("%d of %zu interface functions are built\n", built, InterfaceTable().size());
    EXPECT_GT(built, 0);
}

TEST(ExportedNames, OnlyInterfaceNamesAreExported)
{
    const std::string command = std::string("nm -D --defined-only ") + KADRIX_LIBRARY_PATH;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    ASSERT_TRUE(pipe);
    char line[1024];
    int exported = 0;
    while (std::fgets(line, sizeof line, pipe.get())) {
        // "address type name"
        std::string text(line);
        // Takes what lies between the last space and the line end: "0010 T kxStrGet" gives
        // "kxStrGet".
        const std::string name = text.substr(text.find_last_of(' ') + 1, text.find('\n') - text.find_last_of(' ') - 1);
        EXPECT_EQ(name.rfind("kx", 0), 0u) << name;
        ++exported;
    }
    // If nm fails or prints nothing, the loop checks nothing; this count catches it.
    EXPECT_GT(exported, 0);
}

} // namespace
