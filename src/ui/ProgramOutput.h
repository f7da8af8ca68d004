#pragma once
// What a program wrote to its terminal, as the rows of the Program panel. The bytes are kept in
// one block with the start of each row, so a program that writes megabytes, with line breaks
// or without, costs memory in proportion to what is kept and each write costs in proportion to
// its own length, never to what came before it. A line longer than a row goes on in the next
// row (nothing of it is lost); when the whole grows past its caps, the oldest rows go, as in a
// terminal's scrollback.
//
// The terminal sends CR LF: a CR is dropped and LF ends the row. A tab becomes blanks up to the
// next column that is a multiple of 8, as a terminal shows it. Other bytes are kept as they come
// (the view decodes them as UTF-8); a row is never cut inside a UTF-8 sequence.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

struct OutputCaps {
    std::size_t rowBytes = 1024;          // a longer line goes on in the next row
    std::size_t rows = 10'000;            // beyond either of these the oldest rows go
    std::size_t totalBytes = 1024 * 1024;
};

class ProgramOutput {
public:
    explicit ProgramOutput(OutputCaps caps = {}) : caps_(caps) {}

    const OutputCaps& caps() const { return caps_; }
    // New caps; what is held already is trimmed to them at the next append.
    void setCaps(const OutputCaps& caps) { caps_ = caps; }

    // What append(bytes) would do, without doing it (a view announces the change first): how
    // many rows it adds, and whether the last row there now gets more text.
    struct Growth {
        std::size_t addedRows = 0;
        bool lastRowGrows = false;
    };
    Growth growthBy(std::string_view bytes) const;
    void append(std::string_view bytes);
    // How many of the oldest rows must go to bring the whole within the caps (with room for
    // about an eighth more, so that a steady stream drops rows now and then, not at each write).
    std::size_t rowsOverCaps() const;
    void dropFront(std::size_t rows);
    void clear();

    std::size_t rowCount() const { return starts_.size(); }
    std::string_view row(std::size_t index) const;
    std::size_t bytes() const { return bytes_.size(); }
    // The longest row so far, in bytes (for the width of the view).
    std::size_t longestRow() const { return longest_; }
    // The rows, each ended by a line feed.
    std::string text() const;

private:
    struct Cursor {
        bool open;              // the last row takes more text (no line feed ended it)
        std::size_t rowBytes;   // its length
        std::size_t column;     // its characters, for tabs
    };
    Cursor cursor() const;
    template <class Sink> void feed(std::string_view bytes, Cursor& at, Sink&& sink) const;

    OutputCaps caps_;
    std::string bytes_;
    std::vector<std::size_t> starts_;
    bool lastOpen_ = false;
    std::size_t lastColumn_ = 0;
    std::size_t longest_ = 0;
};

} // namespace vt
