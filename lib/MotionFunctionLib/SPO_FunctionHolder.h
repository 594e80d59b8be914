#pragma once
// Holds one function that its owner may replace. Paths, velocity-based
// functions and editor adapters keep the holder, not the function, so that
// they always reach the function the holder has now.

#include <memory>
#include <utility>

template <class Function> class SPO_FunctionHolder
{
public:
    SPO_FunctionHolder() = default;
    explicit SPO_FunctionHolder(std::unique_ptr<Function> function) : m_function(std::move(function)) {}
    SPO_FunctionHolder(const SPO_FunctionHolder&) = delete;
    SPO_FunctionHolder& operator=(const SPO_FunctionHolder&) = delete;

    // Null while the holder is empty.
    Function* GetFunction() const { return m_function.get(); }

    // Puts function in the holder and hands the one it held to the caller,
    // who may keep it (for an undo) or let it go.
    std::unique_ptr<Function> SetFunction(std::unique_ptr<Function> function)
    {
        std::swap(m_function, function);
        return function;
    }

private:
    std::unique_ptr<Function> m_function;
};
