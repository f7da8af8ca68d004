#pragma once
// The messages list lbLog as the build fills it.

#include "toolchain/MessagesLog.h"

class QListWidget;

namespace vt {

class QtMessageList : public MessageList {
public:
    explicit QtMessageList(QListWidget& list) : list_(list) {}
    void clear() override;
    void append(const std::vector<std::string>& lines) override;
    void appendToLast(const std::string& text) override;
    bool empty() const override;

private:
    QListWidget& list_;
};

} // namespace vt
