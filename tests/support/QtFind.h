#pragma once
// Finds a control by its object name; a missing one ends the test program with its name.

#include <QObject>
#include <QtGlobal>

namespace vt::test {

template <class T> T* child(const QObject& parent, const char* name)
{
    T* found = parent.findChild<T*>(name);
    if (!found)
        qFatal("no control %s", name);
    return found;
}

} // namespace vt::test
