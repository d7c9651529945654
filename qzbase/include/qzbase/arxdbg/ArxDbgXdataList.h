// ArxDbgXdataList, an untagged list of extended-data values with typed appends, and
// ArxDbgXdataListIterator, a typed sequential reader and writer over such a list.
//
// Value codes: 1000 string, 1003 layer name, 1004 binary chunk (1 to 250 bytes), 1005
// handle (hexadecimal text), 1010/1011/1012 point/position/displacement, 1013
// direction, 1040/1041/1042 real/distance/scale, 1070 16-bit integer, 1071 32-bit
// integer. Values the Windows API calls long are 32 bits (LONG).
#pragma once

#include <host/afx.h>
#include <host/arx.h>

#include "qzbase/arxdbg/ArxDbgRbList.h"
#include "qzbase/frame/QzExport.h"

namespace QzData {

// An empty marker type; no fields, no operations.
struct QZBASE_API ArxDbgType {};

class QZBASE_API ArxDbgXdataList {
public:
    ArxDbgXdataList() = default;
    virtual ~ArxDbgXdataList();

    // Each append adds one node at the tail.
    void appendInteger(int value);          // 1070, the low 16 bits
    void appendLong(LONG value);            // 1071
    void appendReal(double value);          // 1040
    void appendDistance(double value);      // 1041
    void appendScale(double value);         // 1042
    void appendString(const wchar_t* text); // 1000, a copy (null stays a null text)
    // 1003, only when the working database's layer table holds the name; otherwise
    // nothing is appended and an error is printed on the command line.
    void appendLayer(const wchar_t* name);
    void appendHandle(const AcDbHandle& handle);      // 1005, hexadecimal text
    void appendPoint(const AcGePoint3d& point);       // 1010
    void appendPosition(const AcGePoint3d& point);    // 1011
    void appendDisplacement(const AcGePoint3d& point);// 1012
    void appendDirection(const AcGeVector3d& vector); // 1013
    // 1004 with a copy of the bytes, only for 1 <= length <= 250 and non-null bytes;
    // anything else appends nothing and says nothing.
    void appendBinaryChunk(const void* bytes, int length);

    void removeAll() { m_list.removeAll(); }
    // Replaces the values by the chain (the list owns it) / hands the chain to the caller.
    void adoptResbufChain(resbuf* chain) { m_list.adoptData(chain); }
    resbuf* orphanResbufChain() { return m_list.orphanData(); }
    // The first value node; the list keeps ownership.
    resbuf* data() const { return m_list.data(); }

private:
    void appendNode(resbuf* node) { if (node) m_list.addTail(node); }
    ArxDbgRbList m_list;
};

// Walks the nodes of a list from the head it had when the iterator was made. Each get
// or set answers true only when the current node exists and has the operation's code;
// then it reads or overwrites the value and moves on. Otherwise it answers false,
// changes nothing and stays. The iterator owns nothing and must not outlive the nodes.
class QZBASE_API ArxDbgXdataListIterator {
public:
    explicit ArxDbgXdataListIterator(ArxDbgXdataList& list);
    virtual ~ArxDbgXdataListIterator();

    // Back to the head the list had when the iterator was made.
    void start() { m_current = m_start; }

    bool getInteger(int& value);            // 1070, sign-extended
    bool getLong(LONG& value);              // 1071
    bool getReal(double& value) { return getGenericReal(value, 1040); }
    bool getDistance(double& value) { return getGenericReal(value, 1041); }
    bool getScale(double& value) { return getGenericReal(value, 1042); }
    bool getString(CString& text) { return getGenericString(text, 1000); }  // null text reads empty
    bool getLayer(CString& name) { return getGenericString(name, 1003); }
    bool getHandle(AcDbHandle& handle);     // 1005
    bool getPoint(AcGePoint3d& p) { return getGenericPoint(p, 1010); }
    bool getPosition(AcGePoint3d& p) { return getGenericPoint(p, 1011); }
    bool getDisplacement(AcGePoint3d& p) { return getGenericPoint(p, 1012); }
    bool getDirection(AcGeVector3d& v);     // 1013
    // 1004: bytes points at the node's own buffer (valid while the node lives) and
    // length is the node's length sign-extended.
    bool getBinaryChunk(void*& bytes, int& length);

    bool setInteger(int value);             // 1070, the low 16 bits
    bool setLong(LONG value);               // 1071
    bool setReal(double value) { return setGenericReal(value, 1040); }
    bool setDistance(double value) { return setGenericReal(value, 1041); }
    bool setScale(double value) { return setGenericReal(value, 1042); }
    bool setString(const wchar_t* text) { return setGenericString(text, 1000); }
    // 1003, only when the working database's layer table holds the name; otherwise an
    // error is printed, the answer is false and the iterator stays.
    bool setLayer(const wchar_t* name);
    bool setHandle(const AcDbHandle& handle);   // 1005
    bool setPoint(const AcGePoint3d& p) { return setGenericPoint(p, 1010); }
    bool setPosition(const AcGePoint3d& p) { return setGenericPoint(p, 1011); }
    bool setDisplacement(const AcGePoint3d& p) { return setGenericPoint(p, 1012); }
    bool setDirection(const AcGeVector3d& v);   // 1013
    // 1004, only for 1 <= length <= 250 and non-null bytes: the old bytes are freed and
    // replaced by a copy.
    bool setBinaryChunk(const void* bytes, int length);

private:
    bool at(int code) const { return m_current && m_current->restype == code; }
    void step() { m_current = m_current->rbnext; }
    bool getGenericReal(double& value, int code);
    bool getGenericString(CString& text, int code);
    bool getGenericPoint(AcGePoint3d& p, int code);
    bool setGenericReal(double value, int code);
    bool setGenericString(const wchar_t* text, int code);
    bool setGenericPoint(const AcGePoint3d& p, int code);

    resbuf* m_start;
    resbuf* m_current;
};

}  // namespace QzData
