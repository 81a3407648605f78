#pragma once
// The program's own parts that need a large Qt module (video and sound, charts, PDF, network) are built as
// modules beside the program and opened on first use: linked, those Qt modules and everything they need would
// be loaded and relocated at every start, before the login window can show.
#include <QString>

namespace LateModule {

// Where the modules are: lib/zambrelinora beside the program's bin folder (tests and benchmarks sit beside
// bin, so they find the same modules).
QString folder();

// The module's function `symbol`, opened once per run and kept; nullptr with a Portuguese `error` when the
// module or the function is missing.
void *entry(const char *module, const char *symbol, QString *error = nullptr);

// The object a module's entry function hands out (it owns it for the whole run).
template <typename T>
T *instance(const char *module, const char *symbol, QString *error = nullptr)
{
    using Entry = T *(*)();
    auto f = reinterpret_cast<Entry>(entry(module, symbol, error));
    return f ? f() : nullptr;
}

} // namespace LateModule
