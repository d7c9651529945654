// The stack of saved system variables.
#include "qzbase/frame/QzSysVarStack.h"

#include "QzSysVarValue.h"
#include "qzbase/frame/QzTrack.h"

namespace QzFun::cad {

SdSysVarNode::SdSysVarNode(const wchar_t* name, const resbuf* newValue)
    : m_name(name ? name : L""), m_pSaved(nullptr)
{
    resbuf* saved = acutNewRb(RTNONE);
    if (!saved)
        return;
    if (!name || acedGetVar(name, saved) != RTNORM) {
        acutRelRb(saved);
        return;
    }
    m_pSaved = saved;
    if (newValue)
        SdSysVarStack::setVar(name, newValue);
}

SdSysVarNode::~SdSysVarNode()
{
    if (!m_pSaved)
        return;
    SdSysVarStack::setVar(m_name, m_pSaved);
    acutRelRb(m_pSaved);
    m_pSaved = nullptr;
}

SdSysVarStack::SdSysVarStack() = default;

SdSysVarStack::~SdSysVarStack()
{
    while (!m_nodes.empty()) {
        SdSysVarNode* node = m_nodes.front();
        m_nodes.pop_front();
        QZ_UNTRACK(node);
        delete node;
    }
}

Acad::ErrorStatus SdSysVarStack::setVar(const wchar_t* name, const resbuf* value)
{
    if (!name || !value)
        return Acad::eInvalidInput;
    return acedSetVar(name, value) == RTNORM ? Acad::eOk : Acad::eInvalidInput;
}

void SdSysVarStack::addNewNode(const wchar_t* name, const resbuf* value)
{
    SdSysVarNode* node = QZ_TRACK(new SdSysVarNode(name, value));
    m_nodes.push_front(node);
}

void SdSysVarStack::push(const wchar_t* name, int value)
{
    const resbuf rb = detail::sysVarValue(value);
    addNewNode(name, &rb);
}

void SdSysVarStack::push(const wchar_t* name, double value)
{
    const resbuf rb = detail::sysVarValue(value);
    addNewNode(name, &rb);
}

void SdSysVarStack::push(const wchar_t* name, const wchar_t* text)
{
    const resbuf rb = detail::sysVarValue(text);
    addNewNode(name, &rb);
}

void SdSysVarStack::push(const wchar_t* name, const AcGePoint3d& value)
{
    const resbuf rb = detail::sysVarValue(value);
    addNewNode(name, &rb);
}

void SdSysVarStack::push(const wchar_t* name, const AcGePoint2d& value)
{
    const resbuf rb = detail::sysVarValue(value);
    addNewNode(name, &rb);
}

void SdSysVarStack::push(const wchar_t* name)
{
    addNewNode(name, nullptr);
}

void SdSysVarStack::pop(const wchar_t* name)
{
    if (!name)
        return;
    for (auto it = m_nodes.begin(); it != m_nodes.end(); ++it) {
        if ((*it)->name().Compare(name) == 0) {
            SdSysVarNode* node = *it;
            m_nodes.erase(it);
            QZ_UNTRACK(node);
            delete node;
            return;
        }
    }
}

}  // namespace QzFun::cad
