// QzScopedOpen: a database object opened as a T for the length of a scope.
//
// Internal to the library. The object stays its database's; the guard owns only the
// open, which it ends on every exit from the scope. Erased objects are not opened; an
// invalid id, a failed open or another class leaves the guard empty.
#pragma once

#include <host/arx.h>

namespace QzFun::detail {

template <class T>
class QzScopedOpen {
public:
    QzScopedOpen(const AcDbObjectId& id, AcDb::OpenMode mode)
    {
        if (id.isValid() && acdbOpenObject(m_obj, id, mode) != Acad::eOk)
            m_obj = nullptr;
    }
    ~QzScopedOpen()
    {
        if (m_obj)
            m_obj->close();
    }
    QzScopedOpen(const QzScopedOpen&) = delete;
    QzScopedOpen& operator=(const QzScopedOpen&) = delete;

    // Valid while the guard lives.
    T* get() const { return m_obj; }
    T* operator->() const { return m_obj; }
    explicit operator bool() const { return m_obj != nullptr; }

private:
    T* m_obj = nullptr;
};

}  // namespace QzFun::detail
