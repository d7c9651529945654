// MemoryStore: a storage container that keeps copies of the chains in memory, so tests
// can see exactly what the table handle writes and hand it any chain to read.
#pragma once

#include <map>
#include <string>

#include <qzbase/arxdbg/CConArxDbg.h>

#include "chain_text.h"

class MemoryStore : public QzData::CConArxDbg {
public:
    ~MemoryStore() override { clear(); }

    // Releases every chain held.
    void clear()
    {
        for (auto& entry : chains_)
            acutRelRb(entry.second);
        chains_.clear();
    }

    Acad::ErrorStatus setData(const wchar_t* key, resbuf* data) const override
    {
        ++writes_;
        if (!data)
            return QzData::kQzDataFailed;
        put(key, host::rb::copyChain(data));
        return Acad::eOk;
    }
    Acad::ErrorStatus getData(const wchar_t* key, resbuf** data) const override
    {
        auto it = chains_.find(key);
        if (it == chains_.end())
            return Acad::eKeyNotFound;
        *data = host::rb::copyChain(it->second);
        return Acad::eOk;
    }
    Acad::ErrorStatus eraseData(const CStringArray& keys) const override
    {
        ++eraseLists_;
        for (INT_PTR i = 0; i < keys.GetSize(); ++i)
            eraseData(keys.GetAt(i).GetString());
        return Acad::eOk;
    }
    Acad::ErrorStatus eraseData(const wchar_t* key) const override
    {
        auto it = chains_.find(key);
        if (it != chains_.end()) {
            acutRelRb(it->second);
            chains_.erase(it);
        }
        return Acad::eOk;
    }

    // Stores chain under key (the store owns it).
    void put(const std::wstring& key, resbuf* chain) const
    {
        auto it = chains_.find(key);
        if (it != chains_.end())
            acutRelRb(it->second);
        chains_[key] = chain;
    }
    // The chain under key as text; "(absent)" when there is none.
    std::string text(const std::wstring& key) const
    {
        auto it = chains_.find(key);
        return it == chains_.end() ? "(absent)" : ChainText(it->second);
    }
    // The stored keys in order, blank-separated.
    std::string keys() const
    {
        std::string out;
        for (const auto& entry : chains_) {
            if (!out.empty())
                out += ' ';
            out += std::string(entry.first.begin(), entry.first.end());
        }
        return out;
    }
    int writes() const { return writes_; }
    int eraseLists() const { return eraseLists_; }

private:
    mutable std::map<std::wstring, resbuf*> chains_;
    mutable int writes_ = 0;
    mutable int eraseLists_ = 0;
};
