// Source files of one compilation and the messages reported against them.
#pragma once
#include <string>
#include <vector>

namespace xbc {

struct Sources {
    std::vector<std::string> names;   // as given or as found for #include
    std::vector<std::string> texts;
    int add(const std::string& name, const std::string& text) {
        names.push_back(name);
        texts.push_back(text);
        return int(names.size()) - 1;
    }
};

// Messages "file:line:col: text" in the order reported; compilation fails when any exists.
class Diagnostics {
public:
    explicit Diagnostics(const Sources& s) : src_(s) {}
    void error(int file, int line, int col, const std::string& text) {
        if (list_.size() >= kMax) return;
        std::string where = file >= 0 && file < int(src_.names.size()) ? src_.names[file] : "?";
        where += ":" + std::to_string(line) + ":" + std::to_string(col);
        list_.push_back(where + ": " + text);
        if (list_.size() == kMax) list_.push_back(where + ": too many errors, giving up");
    }
    std::string where(int file, int line, int col) const {
        return (file >= 0 && file < int(src_.names.size()) ? src_.names[file] : "?") + ":" +
               std::to_string(line) + ":" + std::to_string(col);
    }
    bool any() const { return !list_.empty(); }
    bool full() const { return list_.size() >= kMax; }
    const std::vector<std::string>& list() const { return list_; }
    void add(const std::string& msg) { list_.push_back(msg); }
private:
    static const size_t kMax = 50;
    const Sources& src_;
    std::vector<std::string> list_;
};

}  // namespace xbc
