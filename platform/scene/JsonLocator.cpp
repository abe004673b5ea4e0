/*
 * Finds the line of a JSON text on which a value of the parsed tree stands. JsonPathTo turns a
 * node's address into steps from the root, and LineOf follows such steps through the text with a
 * Scanner, whose cursor only moves forward. LineOfValue joins the two and can go on below the node
 * by further steps. The text must be the one the tree was parsed from, or the steps lead
 * elsewhere.
 */
#include "platform/scene/JsonLocator.h"

namespace platform {

// Compares addresses, not contents: the target must be a node inside `root` itself, and an equal
// copy is not found.
std::optional<std::vector<JsonStep>> JsonPathTo(const Json& root, const Json* target) {
    std::vector<JsonStep> steps;
    // A lambda cannot name itself, so it is handed to itself as `self`.
    auto walk = [&](auto&& self, const Json& node) -> bool {
        if (&node == target) return true;
        if (node.is_object()) {
            for (auto it = node.begin(); it != node.end(); ++it) {
                steps.push_back(JsonStep::Key(it.key()));
                // On success the steps stay as they are all the way up, which leaves exactly the
                // path; only a branch without the target pops its step.
                if (self(self, it.value())) return true;
                steps.pop_back();
            }
        } else if (node.is_array()) {
            for (std::size_t i = 0; i < node.size(); ++i) {
                steps.push_back(JsonStep::Index(i));
                if (self(self, node[i])) return true;
                steps.pop_back();
            }
        }
        return false;
    };
    if (!walk(walk, root)) return std::nullopt;
    return steps;
}

namespace {

// A scanner over text known to be well-formed JSON.
class Scanner {
public:
    explicit Scanner(std::string_view text) : t_(text) {}

    void SkipSpace() {
        while (i_ < t_.size() &&
               (t_[i_] == ' ' || t_[i_] == '\t' || t_[i_] == '\n' || t_[i_] == '\r'))
            ++i_;
    }
    bool AtEnd() const { return i_ >= t_.size(); }
    // The '\0' at the end matches none of the characters the callers look for, so they need no
    // bounds check of their own.
    char Peek() const { return AtEnd() ? '\0' : t_[i_]; }
    void Next() { ++i_; }
    std::size_t pos() const { return i_; }

    // Reads a string token (the cursor at its opening quote), decoding escapes.
    bool ReadString(std::string& out) {
        out.clear();
        if (Peek() != '"') return false;
        ++i_;
        while (i_ < t_.size()) {
            const char c = t_[i_++];
            if (c == '"') return true;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (i_ >= t_.size()) return false;
            const char e = t_[i_++];
            switch (e) {
            case 'n':
                out += '\n';
                break;
            case 't':
                out += '\t';
                break;
            case 'r':
                out += '\r';
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'u': {
                if (i_ + 4 > t_.size()) return false;
                unsigned code = 0;
                for (int k = 0; k < 4; ++k) {
                    const char h = t_[i_++];
                    const int v = h >= '0' && h <= '9'   ? h - '0'
                                  : h >= 'a' && h <= 'f' ? h - 'a' + 10
                                  : h >= 'A' && h <= 'F' ? h - 'A' + 10
                                                         : -1;
                    if (v < 0) return false;
                    code = code * 16 + static_cast<unsigned>(v);
                }
                // Enough for comparing keys: one code unit, written as UTF-8.
                if (code < 0x80) {
                    out += static_cast<char>(code);
                } else if (code < 0x800) {
                    out += static_cast<char>(0xC0 | (code >> 6));
                    out += static_cast<char>(0x80 | (code & 0x3F));
                } else {
                    out += static_cast<char>(0xE0 | (code >> 12));
                    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
                    out += static_cast<char>(0x80 | (code & 0x3F));
                }
                break;
            }
            default:
                out += e;
                break; // \" \\ \/
            }
        }
        return false;
    }

    // Skips one value (the cursor at its first character).
    bool SkipValue() {
        SkipSpace();
        const char c = Peek();
        if (c == '"') {
            std::string ignored;
            return ReadString(ignored);
        }
        // One count serves both kinds of bracket, which is enough because the text is well-formed.
        if (c == '{' || c == '[') {
            // Count brackets, stepping over strings whole.
            int depth = 0;
            while (!AtEnd()) {
                const char d = Peek();
                if (d == '"') {
                    std::string ignored;
                    if (!ReadString(ignored)) return false;
                    // ReadString has already moved past the closing quote, so the cursor must not
                    // advance again.
                    continue;
                }
                if (d == '{' || d == '[') ++depth;
                if (d == '}' || d == ']') --depth;
                ++i_;
                // Tested after the advance, so the cursor ends just past the closing bracket:
                // {"a":[1]} counts 1, 2, 1, 0.
                if (depth == 0) return true;
            }
            return false;
        }
        // A number or literal: up to the next delimiter.
        while (!AtEnd() && Peek() != ',' && Peek() != '}' && Peek() != ']' && Peek() != ' ' &&
               Peek() != '\n' && Peek() != '\r' && Peek() != '\t')
            ++i_;
        return true;
    }

    // Skips one member or element and the comma after it; false at the last
    // one of its container (or where the text cannot be read).
    bool SkipItem() {
        if (!SkipValue()) return false;
        SkipSpace();
        if (Peek() != ',') return false;
        Next();
        return true;
    }

private:
    std::string_view t_;
    std::size_t i_ = 0;
};

} // namespace

// Goes as deep as the steps can be followed and gives the line of the last value reached; none
// only when the text is blank.
std::optional<std::size_t> LineOf(std::string_view text, const std::vector<JsonStep>& steps) {
    Scanner s(text);
    s.SkipSpace();
    if (s.AtEnd()) return std::nullopt;
    std::size_t found = s.pos();
    for (const JsonStep& step : steps) {
        s.SkipSpace();
        bool reached = false;
        if (!step.isIndex && s.Peek() == '{') {
            s.Next();
            std::string key;
            while (true) {
                s.SkipSpace();
                if (s.Peek() != '"' || !s.ReadString(key)) break;
                s.SkipSpace();
                if (s.Peek() != ':') break;
                s.Next();
                s.SkipSpace();
                if (key == step.key) {
                    // The cursor is past the colon and the space, so the line will be that of the
                    // value, even when its key stands on an earlier one.
                    reached = true;
                    break;
                }
                if (!s.SkipItem()) break;
            }
        } else if (step.isIndex && s.Peek() == '[') {
            s.Next();
            for (std::size_t i = 0;; ++i) {
                s.SkipSpace();
                // An empty list ends here; in others SkipItem returns false after the last
                // element.
                if (s.Peek() == ']') break;
                if (i == step.index) {
                    reached = true;
                    break;
                }
                if (!s.SkipItem()) break;
            }
        }
        // A step that leads nowhere, such as a member left out of the file, keeps `found` at the
        // enclosing value.
        if (!reached) break;
        found = s.pos();
    }
    // Lines count from 1, and only '\n' is counted, so "\r\n" is one break.
    std::size_t line = 1;
    for (std::size_t i = 0; i < found && i < text.size(); ++i)
        if (text[i] == '\n') ++line;
    return line;
}

std::optional<std::size_t> LineOfValue(const Json& root, std::string_view text, const Json* node,
                                       const std::vector<JsonStep>& below) {
    auto steps = JsonPathTo(root, node);
    if (!steps) return std::nullopt;
    // `below` starts at the node, so it is appended to the node's own path: [1] under "prices"
    // becomes "prices", 1.
    steps->insert(steps->end(), below.begin(), below.end());
    return LineOf(text, *steps);
}

} // namespace platform
