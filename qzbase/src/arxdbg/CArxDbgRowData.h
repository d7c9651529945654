// CArxDbgRowData: one row of the table store, a named record of fields held in one
// resbuf chain, in the form in which it is stored.
//
// Row chain: 1001 row name, 1070 format version 1, then per field, in order of first
// writing, a 1000 field-name node followed by one value node or by a brace group
// (1002 "{", values, 1002 "}"). Long texts (more than 250 characters) and bytes are
// kept as groups of chunks of at most 250. The row knows no schema: a field's kind is
// told by its value node's code. Internal to the table store; not exported.
#pragma once

#include <host/afx.h>
#include <host/arx.h>

#include "qzbase/arxdbg/ArxDbgRbList.h"
#include "qzbase/arxdbg/ArxDbgXdataList.h"

namespace QzData {

class CArxDbgRowData {
public:
    // A new chain of two nodes: 1001 name, 1070 1.
    explicit CArxDbgRowData(const wchar_t* name);
    // Adopts the chain unchanged (the row owns it from now on).
    explicit CArxDbgRowData(resbuf* chain);
    virtual ~CArxDbgRowData();
    CArxDbgRowData(const CArxDbgRowData&) = delete;
    CArxDbgRowData& operator=(const CArxDbgRowData&) = delete;

    // The chain's first node (the row keeps it).
    resbuf* data() const { return m_list->data(); }
    // The node after the version node; null when the version node is missing or not 1.
    resbuf* fieldBegin() const;
    // Replaces the text of the 1001 head node; false when the chain does not start with
    // one.
    bool setRowName(const wchar_t* name);
    // True when the chain begins with a 1001 node holding a text and a 1070 node holding 1.
    static bool checkRowList(const resbuf* chain);

    // The field-name node of a field (names inside groups are never matched; names
    // compare exactly); null when absent.
    resbuf* findField(const wchar_t* field) const;
    // The last node of the field's value: the value node, or a group's matching "}".
    // Null when the chain ends first.
    resbuf* findGroupEnd(resbuf* fieldNode) const;
    // Unlinks the field's name through the end of its value and hands that piece to the
    // caller; null when the field or its value is missing.
    resbuf* detachField(const wchar_t* field);
    bool removeField(const wchar_t* field);
    void addFieldName(const wchar_t* field);

    // width bytes of the value node of a field whose value has code. False (value
    // unchanged) for a missing field or value, or a value of another code.
    bool getValue(const wchar_t* field, void* value, int width, int code) const;
    // Overwrites a value of code, adds a missing value or field; a value of another code
    // (a group included) is left as it is. Not for codes whose values own memory.
    void setValue(const wchar_t* field, const void* value, int width, int code);
    bool getStringValue(const wchar_t* field, CString& text, int code) const;
    void setStringValue(const wchar_t* field, const wchar_t* text, int code);

    bool getInteger(const wchar_t* field, int& value) const;      // 1070
    void setInteger(const wchar_t* field, int value);             // 1070, the low 16 bits
    bool getLong(const wchar_t* field, int& value) const;         // 1071
    void setLong(const wchar_t* field, int value);
    bool getReal(const wchar_t* field, double& value) const;      // 1040
    void setReal(const wchar_t* field, double value);
    bool getDistance(const wchar_t* field, double& value) const;  // 1041
    void setDistance(const wchar_t* field, double value);
    bool getScale(const wchar_t* field, double& value) const;     // 1042
    void setScale(const wchar_t* field, double value);
    bool getLayer(const wchar_t* field, CString& name) const;     // 1003, not checked
    void setLayer(const wchar_t* field, const wchar_t* name);
    bool getHandle(const wchar_t* field, AcDbHandle& handle) const;  // 1005, hexadecimal
    void setHandle(const wchar_t* field, const AcDbHandle& handle);
    bool getPoint(const wchar_t* field, AcGePoint3d& p) const;         // 1010
    void setPoint(const wchar_t* field, const AcGePoint3d& p);
    bool getPosition(const wchar_t* field, AcGePoint3d& p) const;      // 1011
    void setPosition(const wchar_t* field, const AcGePoint3d& p);
    bool getDisplacement(const wchar_t* field, AcGePoint3d& p) const;  // 1012
    void setDisplacement(const wchar_t* field, const AcGePoint3d& p);
    bool getDirection(const wchar_t* field, AcGeVector3d& v) const;    // 1013
    void setDirection(const wchar_t* field, const AcGeVector3d& v);

    // A 1000 value, or a chunk group joined (getBlob). False for other values.
    bool getString(const wchar_t* field, CString& text) const;
    // Up to 250 characters as one 1000 node (a group held before is replaced, the field
    // moving to the end; a value of another code is left alone); longer texts go to
    // setBlob whatever the field held. A null text changes nothing.
    void setString(const wchar_t* field, const wchar_t* text);
    // Copies of the group's inner nodes into list (emptied first); false, list empty,
    // when the field's value is no group.
    bool getGroup(const wchar_t* field, ArxDbgXdataList& list) const;
    // Replaces the field, whatever it held, by a group of copies of list's nodes at the
    // end of the row; list is unchanged.
    void setGroup(const wchar_t* field, const ArxDbgXdataList& list);
    // Takes the field out of the row; when it held a group, its inner nodes go to list
    // (replacing its content) and the answer is true.
    bool detachGroup(const wchar_t* field, ArxDbgXdataList& list);
    // The texts of a chunk group joined; false for a missing or empty group, or one
    // holding a node that is not text.
    bool getBlob(const wchar_t* field, CString& text) const;
    // Cuts length characters of text into 1000 chunks of 250 (the last one the rest;
    // none for an empty text) and stores them with setGroup.
    void setBlob(const wchar_t* field, const wchar_t* text, int length);
    // data = a new[] buffer (the caller frees it with delete[]) with the bytes of a group
    // of 1004 chunks, size = their count; null and 0 when there is none, when the group
    // is empty or holds a node that is not a sound binary chunk.
    bool getBinary(const wchar_t* field, void*& data, int& size) const;
    // Cuts size bytes into 1004 chunks of 250 and stores them with setGroup; null data
    // or a size below 1 changes nothing.
    void setBinary(const wchar_t* field, const void* data, int size);

private:
    bool getPointValue(const wchar_t* field, double (&xyz)[3], int code) const;
    void setPointValue(const wchar_t* field, double x, double y, double z, int code);
    void appendField(const wchar_t* field, resbuf* value);

    ArxDbgRbList* m_list;  // the row chain; owned and tracked
};

}  // namespace QzData
