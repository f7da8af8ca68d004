#include "toolchain/QtMessageList.h"

#include "platform/qt/QtText.h"

#include <QListWidget>

namespace vt {

void QtMessageList::clear() { list_.clear(); }

void QtMessageList::append(const std::vector<std::string>& lines)
{
    QStringList items;
    items.reserve(qsizetype(lines.size()));
    for (const std::string& line : lines)
        items.push_back(toQ(line));
    list_.addItems(items);
}

void QtMessageList::appendToLast(const std::string& text)
{
    if (QListWidgetItem* last = list_.item(list_.count() - 1))
        last->setText(last->text() + toQ(text));
}

bool QtMessageList::empty() const { return list_.count() == 0; }

} // namespace vt
