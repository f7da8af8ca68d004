/*
 * Turns the program and parameter texts of a tool into an argument list. SplitShellWords scans a
 * text once, from left to right, and gathers characters into the current word until an unquoted
 * blank or the end closes it. ToolArguments settles the program first, then appends the parameter
 * words, and stops at the first fault with an empty list.
 */
#include "tools/ToolCommand.h"

namespace vt {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

} // namespace

SplitWords SplitShellWords(std::string_view text)
{
    SplitWords result;
    std::string word;
    bool inWord = false;  // quotes make a word even when nothing stands between them
    std::size_t i = 0;
    const std::size_t n = text.size();
    // Does nothing for a run of blanks, since inWord is then false. The flag is needed because an
    // empty word alone cannot tell "" from no word at all.
    auto finish = [&] {
        if (inWord)
            result.words.push_back(std::move(word));
        word.clear();
        inWord = false;
    };
    while (i < n) {
        const char c = text[i];
        if (isBlank(c)) {
            finish();
            ++i;
        } else if (c == '\\') {
            if (i + 1 >= n) {
                word += c;  // nothing follows: the backslash stands for itself
                inWord = true;
                ++i;
            } else if (text[i + 1] == '\n') {
                // Neither ends nor starts a word, so "ab", backslash, newline, "cd" gives the
                // single word "abcd".
                i += 2;  // a line continuation joins the lines
            } else {
                word += text[i + 1];
                inWord = true;
                i += 2;
            }
        } else if (c == '\'') {
            const std::size_t close = text.find('\'', i + 1);
            if (close == std::string_view::npos)
                return {{}, false};
            // Appended to the current word without closing it, so 'a b'c becomes one word, "a bc".
            word.append(text.substr(i + 1, close - i - 1));
            inWord = true;
            i = close + 1;
        } else if (c == '"') {
            inWord = true;
            ++i;
            bool closed = false;
            while (i < n) {
                const char d = text[i];
                if (d == '"') {
                    closed = true;
                    ++i;
                    break;
                }
                if (d == '\\' && i + 1 < n) {
                    const char e = text[i + 1];
                    if (e == '\n') {
                        i += 2;
                        continue;
                    }
                    if (e == '$' || e == '`' || e == '"' || e == '\\') {
                        word += e;
                        i += 2;
                        continue;
                    }
                }
                // A backslash before other characters is kept: "a\b" in double quotes stays three
                // characters long.
                word += d;
                ++i;
            }
            if (!closed)
                return {{}, false};
        } else {
            word += c;
            inWord = true;
            ++i;
        }
    }
    // The last word has no blank after it to close it.
    finish();
    return result;
}

ToolArgv ToolArguments(const std::string& path, const std::string& parameters,
                       const std::function<bool(const std::string&)>& fileExists)
{
    ToolArgv result;
    // An existing "/opt/My Tool/run" stays one word; if it does not exist, the text splits into
    // "/opt/My" and "Tool/run".
    if (path.find('/') != std::string::npos && fileExists(path)) {
        result.argv.push_back(path);
    } else {
        SplitWords program = SplitShellWords(path);
        if (!program.balanced) {
            result.fault = ToolArgv::Fault::UnbalancedPath;
            return result;
        }
        result.argv = std::move(program.words);
    }
    // Covers a blank text, which gives no words, and a quoted empty one, which gives an empty
    // first word. The parameters are not looked at in either case.
    if (result.argv.empty() || result.argv.front().empty()) {
        result.argv.clear();
        result.fault = ToolArgv::Fault::NoProgram;
        return result;
    }
    SplitWords params = SplitShellWords(parameters);
    if (!params.balanced) {
        result.argv.clear();
        result.fault = ToolArgv::Fault::UnbalancedParameters;
        return result;
    }
    // Path "env A=1" with parameters "-v 'x y'" gives env, A=1, -v and "x y".
    result.argv.insert(result.argv.end(), params.words.begin(), params.words.end());
    return result;
}

} // namespace vt
