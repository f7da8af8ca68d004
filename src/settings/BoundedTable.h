#pragma once
// A fixed table of records with a separate count, as the compiler schemes (101) and the tools
// (256) are kept: the positions below the count hold the records in list order, every other
// position an empty record. Positions outside the count change nothing.
//
// A record is a struct of text fields with kFields (each field's value name in the store and
// its member, in stored order; kFieldCount of them), name() (what lists show) and ==.

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace vt {

// One text field of a record: the value name it is stored under, and its member. A field that
// came after stores were written is kept only while it holds text (Kept::WhenSet): a record that
// leaves it empty is stored as it always was, and a store without it reads as empty.
enum class Kept { Always, WhenSet };
template <class Record> struct TextField {
    const char* name;
    std::string Record::*member;
    Kept kept = Kept::Always;
};

// The field at index (0 to kFieldCount - 1) of a record, in stored order.
template <class Record> std::string& FieldAt(Record& record, int index)
{
    return record.*Record::kFields.at(std::size_t(index)).member;
}
template <class Record> const std::string& FieldAt(const Record& record, int index)
{
    return record.*Record::kFields.at(std::size_t(index)).member;
}

template <class Record, int Capacity> class BoundedTable {
public:
    using value_type = Record;
    static constexpr int kCapacity = Capacity;

    int count() const { return count_; }
    bool full() const { return count_ >= kCapacity; }
    // A position names a record only when it is at least 0 and below the count.
    bool valid(int position) const { return position >= 0 && position < count_; }
    // The record at any position of the table; positions at or above the count are empty.
    const Record& at(int position) const { return records_.at(std::size_t(position)); }

    // Adds a record after the last one; false when every position is taken.
    bool append(const Record& record)
    {
        if (full())
            return false;
        records_[std::size_t(count_++)] = record;
        return true;
    }
    void replace(int position, const Record& record)
    {
        if (valid(position))
            records_[std::size_t(position)] = record;
    }
    // The records after position move up by one; the freed position becomes empty.
    void remove(int position)
    {
        if (!valid(position))
            return;
        std::move(records_.begin() + position + 1, records_.begin() + count_, records_.begin() + position);
        records_[std::size_t(--count_)] = Record{};
    }
    // Swaps the records at position and position + 1, when both are records.
    void swapWithNext(int position)
    {
        if (valid(position) && valid(position + 1))
            std::swap(records_[std::size_t(position)], records_[std::size_t(position + 1)]);
    }
    void clear()
    {
        records_.fill(Record{});
        count_ = 0;
    }
    // The names of the records in table order.
    std::vector<std::string> names() const
    {
        std::vector<std::string> result;
        result.reserve(std::size_t(count_));
        for (int i = 0; i < count_; ++i)
            result.push_back(records_[std::size_t(i)].name());
        return result;
    }

    bool operator==(const BoundedTable&) const = default;

private:
    std::array<Record, Capacity> records_{};
    int count_ = 0;
};

} // namespace vt
