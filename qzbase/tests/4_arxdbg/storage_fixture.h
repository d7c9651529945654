// StorageTest: a fixture for the storage tests, working on a database of its own.
//
// The test's database is the working database while the test runs and is deleted with
// everything stored in it before the library fixture's leak checks run, so what the
// drawing keeps (xrecord contents among it) is not taken for a leak of the test.
#pragma once

#include <string>

#include <host/sim/db.h>

#include "QzTestFixture.h"
#include "chain_text.h"

class StorageTest : public QzLibTest {
protected:
    void SetUp() override
    {
        QzLibTest::SetUp();
        previous_ = acdbHostApplicationServices()->workingDatabase();
        db_ = new AcDbDatabase(true, true);
        host::sim::setWorkingDatabase(db_);
        line_ = AddLine(db_);
        host::sim::clearShown();
    }
    void TearDown() override
    {
        host::sim::setWorkingDatabase(previous_);
        delete db_;
        QzLibTest::TearDown();
    }

    // A new line in db's model space; its id.
    static AcDbObjectId AddLine(AcDbDatabase* db)
    {
        AcDbObjectId id;
        AcDbBlockTable* bt = nullptr;
        if (db->getBlockTable(bt, AcDb::kForRead) != Acad::eOk)
            return id;
        AcDbBlockTableRecord* ms = nullptr;
        if (bt->getAt(ACDB_MODEL_SPACE, ms, AcDb::kForWrite) == Acad::eOk) {
            auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
            if (ms->appendAcDbEntity(id, line) == Acad::eOk)
                line->close();
            else
                delete line;
            ms->close();
        }
        bt->close();
        return id;
    }

    // The chain as text, then released.
    static std::string Take(resbuf* chain)
    {
        std::string text = ChainText(chain);
        acutRelRb(chain);
        return text;
    }

    // The object's extended data of every application, as text.
    static std::string XdataOf(AcDbObjectId id)
    {
        AcDbObject* obj = nullptr;
        if (acdbOpenAcDbObject(obj, id, AcDb::kForRead) != Acad::eOk)
            return "(no object)";
        resbuf* all = obj->xData(nullptr);
        obj->close();
        return Take(all);
    }

    // The keys of the object's extension dictionary ("(none)" without one).
    static std::string ExtDictKeys(AcDbObjectId id)
    {
        AcDbObject* obj = nullptr;
        if (acdbOpenAcDbObject(obj, id, AcDb::kForRead) != Acad::eOk)
            return "(no object)";
        const AcDbObjectId dictId = obj->extensionDictionary();
        obj->close();
        return DictKeys(dictId);
    }

    // The keys of a dictionary, blank-separated ("(none)" for a null id).
    static std::string DictKeys(AcDbObjectId dictId)
    {
        if (dictId.isNull())
            return "(none)";
        AcDbDictionary* dict = nullptr;
        if (acdbOpenObject(dict, dictId, AcDb::kForRead) != Acad::eOk)
            return "(no dictionary)";
        std::string keys;
        for (const AcDbDictionary::Entry& e : dict->entries()) {
            AcDbObject* entry = nullptr;
            if (acdbOpenAcDbObject(entry, e.id, AcDb::kForRead) != Acad::eOk)
                continue;  // erased
            entry->close();
            if (!keys.empty())
                keys += ' ';
            for (const wchar_t* p = e.key.GetString(); *p; ++p)
                keys += static_cast<char>(*p);
        }
        dict->close();
        return keys;
    }

    // The id of the named-objects dictionary's entry (null when absent).
    AcDbObjectId NodEntry(const wchar_t* key) const
    {
        AcDbObjectId id;
        AcDbDictionary* nod = nullptr;
        if (db_->getNamedObjectsDictionary(nod, AcDb::kForRead) == Acad::eOk) {
            nod->getAt(key, id);
            nod->close();
        }
        return id;
    }

    AcDbDatabase* previous_ = nullptr;
    AcDbDatabase* db_ = nullptr;
    AcDbObjectId line_;
};
