#pragma once
// What a list page and a properties dialog do with a table of records without knowing its
// record type: the records by position, as their names and their field texts. The table
// itself (settings/BoundedTable) stays a plain value; TableRecords lends it this face.

#include "settings/BoundedTable.h"

#include <string>
#include <vector>

namespace vt {

// The edit mode flag of the properties dialogs: OK replaces the record that "Edit" opened, or
// appends one after the last ("Add...").
enum class EditMode { Append, Replace };

// The record's fields in stored order, as texts.
template <class Record> std::vector<std::string> TextsOf(const Record& record)
{
    std::vector<std::string> texts;
    texts.reserve(std::size_t(Record::kFieldCount));
    for (int f = 0; f < Record::kFieldCount; ++f)
        texts.push_back(FieldAt(record, f));
    return texts;
}

// A record from texts in stored order; missing texts leave their fields empty.
template <class Record> Record RecordOf(const std::vector<std::string>& texts)
{
    Record record;
    for (int f = 0; f < Record::kFieldCount && std::size_t(f) < texts.size(); ++f)
        FieldAt(record, f) = texts[std::size_t(f)];
    return record;
}

// OK of a properties dialog: replaces the record at position or appends one. True when the
// table changed; an append to a full table, or a position outside the count, changes nothing.
template <class Record, int Capacity>
bool ApplyEdit(BoundedTable<Record, Capacity>& table, EditMode mode, int position, const Record& record)
{
    if (mode == EditMode::Append)
        return table.append(record);
    if (!table.valid(position))
        return false;
    table.replace(position, record);
    return true;
}

class RecordList {
public:
    virtual ~RecordList() = default;

    virtual int count() const = 0;
    virtual bool full() const = 0;
    bool valid(int position) const { return position >= 0 && position < count(); }
    // Every record's name, in table order.
    virtual std::vector<std::string> names() const = 0;
    // The fields of the record at position, in stored order.
    virtual std::vector<std::string> texts(int position) const = 0;
    // ApplyEdit with the record made of texts.
    virtual bool apply(EditMode mode, int position, const std::vector<std::string>& texts) = 0;
    virtual void remove(int position) = 0;
    virtual void swapWithNext(int position) = 0;
    // A page edits the table in place: keep() notes it as it is, restore() puts that back
    // (Cancel of the dialog).
    virtual void keep() = 0;
    virtual void restore() = 0;
};

template <class Table> class TableRecords final : public RecordList {
public:
    using Record = typename Table::value_type;

    explicit TableRecords(Table& table) : table_(table), kept_(table) {}

    int count() const override { return table_.count(); }
    bool full() const override { return table_.full(); }
    std::vector<std::string> names() const override { return table_.names(); }
    std::vector<std::string> texts(int position) const override { return TextsOf(table_.at(position)); }
    bool apply(EditMode mode, int position, const std::vector<std::string>& texts) override
    {
        return ApplyEdit(table_, mode, position, RecordOf<Record>(texts));
    }
    void remove(int position) override { table_.remove(position); }
    void swapWithNext(int position) override { table_.swapWithNext(position); }
    void keep() override { kept_ = table_; }
    void restore() override { table_ = kept_; }

private:
    Table& table_;
    Table kept_;
};

} // namespace vt
