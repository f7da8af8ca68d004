#pragma once
// A table of records kept in the store as a list written whole: the key beside Settings (Paths,
// Tools) holds one subkey per record, named by its position in decimal ("0", "1", ...), with
// one text value per field under the field's value name (S_Name, T_Path, ...).

#include "settings/BoundedTable.h"

#include <array>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace vt {

class Registry;

// What a load found under the key.
enum class StoredList {
    NoKey,     // the key is missing
    NoRecords, // the key has no subkeys
    Read       // the subkeys were read
};

// The subkeys of key in ascending order of their names taken as decimal numbers, at most
// limit of them, each read as the texts of `names` (a missing value, or one that is not text,
// reads as empty) and handed to take.
StoredList ReadNumberedRecords(const Registry& registry, const std::string& key, std::span<const char* const> names,
                               int limit, const std::function<void(std::vector<std::string>&& texts)>& take);
// Deletes key with everything in it and writes `count` subkeys again, each with the texts
// text(record, field) under `names`, as one update of the store; a field that `kept` says is
// kept only when set is left out while its text is empty. Throws RegistryError when the store
// cannot be written.
void WriteNumberedRecords(Registry& registry, const std::string& key, std::span<const char* const> names, int count,
                          const std::function<const std::string&(int record, int field)>& text,
                          std::span<const Kept> kept = {});

// The value names of a record's fields, in stored order.
template <class Record> constexpr std::array<const char*, Record::kFieldCount> FieldNames()
{
    std::array<const char*, Record::kFieldCount> names{};
    for (std::size_t f = 0; f < names.size(); ++f)
        names[f] = Record::kFields[f].name;
    return names;
}
template <class Record> constexpr std::array<Kept, Record::kFieldCount> FieldsKept()
{
    std::array<Kept, Record::kFieldCount> kept{};
    for (std::size_t f = 0; f < kept.size(); ++f)
        kept[f] = Record::kFields[f].kept;
    return kept;
}

// Fills the table from key, a name beside Settings ("Paths"): the records in numbered order,
// gaps closed up, as many as the table holds.
template <class Record, int Capacity>
StoredList LoadNumberedRecords(const Registry& registry, const std::string& key, BoundedTable<Record, Capacity>& table)
{
    static constexpr auto names = FieldNames<Record>();
    table.clear();
    return ReadNumberedRecords(registry, key, names, Capacity, [&table](std::vector<std::string>&& texts) {
        Record record;
        for (int f = 0; f < Record::kFieldCount; ++f)
            FieldAt(record, f) = std::move(texts[std::size_t(f)]);
        table.append(record);
    });
}

// Replaces the whole key with the table's records, numbered in table order.
template <class Record, int Capacity>
void SaveNumberedRecords(Registry& registry, const std::string& key, const BoundedTable<Record, Capacity>& table)
{
    static constexpr auto names = FieldNames<Record>();
    static constexpr auto kept = FieldsKept<Record>();
    WriteNumberedRecords(
        registry, key, names, table.count(),
        [&table](int record, int field) -> const std::string& { return FieldAt(table.at(record), field); }, kept);
}

} // namespace vt
