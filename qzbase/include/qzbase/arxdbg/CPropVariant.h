// The property bag: CPropVariant, one tagged value that owns its heap payload;
// CPropVariants, a bag of such values under exact (case-sensitive) text keys; and
// VF::GetValueFromVariants, which reads one typed value back by key. Values print as
// text for diagnostics. Nothing here is stored in the drawing.
//
// Ownership: a variant owns its payload (texts, ids, points, arrays, the polyline copy,
// ...), registered with the allocation tracker while it lives; a bag owns its variants
// the same way. Pointers handed out by the getters stay the variant's.
#pragma once


#include <companion/QzArray.h>
#include <companion/QzCADBase.h>
#include <host/afx.h>
#include <host/arx.h>

#include "qzbase/frame/QzExport.h"

// The kinds a variant holds; 0 means that nothing is held. Tags 1, 8, 9 and 11 have no
// setter.
enum PropValueType : unsigned short {
    vIUnknowPtr = 1,
    vValue_LONG = 2,
    vValue_BYTE = 3,
    vValue_SHORT = 4,
    vValue_INT = 5,
    vValue_FLOAT = 6,
    vValue_DOUBLE = 7,
    vPtr = 8,
    vPStr = 9,
    vCString = 10,
    vAcdbObjectID = 12,
    vAcGePoint2d = 13,
    vAcGePoint3d = 14,
    vAcGeVector3d = 15,
    vCGeBorder = 16,
    vAcDbPolyline = 17,
    vAcGePoint3dArray = 18,
    vAcGeIntArray = 19,
    vAcGeDoubleArray = 20,
    vAcGeMatrix3d = 21,
    vAcDbObjectIdArray = 22,
    vAcDbHandleArray = 23,
};

class QZBASE_API CPropVariant {
public:
    CPropVariant();
    // An empty variant that then takes a deep copy of other's value.
    CPropVariant(const CPropVariant& other);
    // Releases the held value and stores a deep copy of other's (an empty other leaves
    // this variant empty). Assigning a variant to itself changes nothing.
    void operator=(const CPropVariant& other);
    ~CPropVariant();

    // The tag (PropValueType), 0 when empty.
    int GetValueType() const { return m_type; }

    // Setters: a value of the same kind is overwritten in place; any other held value is
    // released first.
    void SetAsLong(LONG value);
    void SetAsByte(BYTE value);
    void SetAsShort(short value);
    void SetAsInteger(int value);
    void SetAsFloat(float value);
    void SetAsDouble(double value);
    void SetAsString(CString value);
    void SetAsObjectId(const AcDbObjectId& value);
    void SetAsPoint2d(const AcGePoint2d& value);
    void SetAsPoint3d(const AcGePoint3d& value);
    void SetAsVector3d(const AcGeVector3d& value);
    void SetAsGeBorder(const CGeBorder& value);
    // Stores a new clone of the polyline (not in any database); the previous one goes.
    void SetAsPolyline(const AcDbPolyline& value);
    void SetAsPoint3dArray(const AcGePoint3dArray& value);
    void SetAsIntArray(const AcArray<int>& value);
    void SetAsDoubleArray(const AcGeDoubleArray& value);
    void SetAsMatrix3d(const AcGeMatrix3d& value);
    void SetAsObjectIdArray(const AcDbObjectIdArray& value);
    void SetAsHandleArray(const QzArray<AcDbHandle>& value);

    // Getters read the value of their own kind; a variant holding another kind (or
    // nothing) gives the kind's empty value: 0, an empty text, a null id, the origin, the
    // zero vector, a default segment, the identity matrix, an empty array.
    LONG GetAsLong() const;
    BYTE GetAsByte() const;
    short GetAsShort() const;
    int GetAsInteger() const;
    float GetAsFloat() const;
    double GetAsDouble() const;
    CString GetAsString() const;
    AcDbObjectId GetAsObjectId() const;
    AcGePoint2d GetAsPoint2d() const;
    AcGePoint3d GetAsPoint3d() const;
    AcGeVector3d GetAsVector3d() const;
    CGeBorder GetAsGeBorder() const;
    // The held copy (the variant keeps it); null when no polyline is held.
    AcDbPolyline* GetAsPolyline() const;
    // The held copy; without one, an empty polyline shared by all variants, which the
    // caller must not change.
    AcDbPolyline& GetAsPolylineRef() const;
    AcGePoint3dArray GetAsPoint3dArray() const;
    AcArray<int> GetAsIntArray() const;
    AcGeDoubleArray GetAsDoubleArray() const;
    AcGeMatrix3d GetAsMatrix3d() const;
    AcDbObjectIdArray GetAsObjectIdArray() const;
    // Empties out and fills it with a copy of the held handles.
    void GetAsHandleArray(QzArray<AcDbHandle>& out) const;

    // out = "<type name>-><value>" (replaced; emptied first). 1 when out is not empty;
    // 0 for the kinds that do not print (empty, segment, handle array).
    int GetPrintStr(CString& out) const;

private:
    // Releases the held value (untracked and freed) and clears the slot and tag.
    void Release();
    // Releases a value of another kind and sets the tag.
    bool Become(unsigned short type);
    template <class T>
    T* Held(unsigned short type) const;
    template <class T>
    void SetHeap(unsigned short type, const T& value);

    unsigned short m_type;
    int m_reserved;  // set to 1 at construction; not otherwise used
    union {
        LONG l;
        BYTE b;
        short s;
        int i;
        float f;
        double d;
        void* p;
    } m_slot;
};

class QZBASE_API CPropVariants {
public:
    // Key text to value; the bag owns every value in it.
    typedef CMap<CString, LPCWSTR, CPropVariant*, CPropVariant*&> Map;

    CPropVariants();
    // An empty bag that then takes copies of other's entries.
    CPropVariants(const CPropVariants& other);
    // Copies every entry of other under its key, replacing (and releasing) a value of
    // that key; entries whose keys other lacks stay.
    void operator=(const CPropVariants& other);
    virtual void Release();
    virtual ~CPropVariants();

    // A new variant holding value under key; a value already there is released.
    void AddValue(CString key, AcDbObjectId value);
    void AddValue(CString key, AcGePoint2d value);
    void AddValue(CString key, AcGePoint3d value);
    void AddValue(CString key, AcGeVector3d value);
    void AddValue(CString key, const AcDbPolyline& value);
    void AddValue(CString key, const AcGePoint3dArray& value);
    void AddValue(CString key, const AcArray<int>& value);
    void AddValue(CString key, const AcGeDoubleArray& value);
    void AddValue(CString key, const AcGeMatrix3d& value);
    void AddValue(CString key, const AcDbObjectIdArray& value);
    void AddValue(CString key, int value);
    void AddValue(CString key, double value);
    void AddValue(CString key, CString value);

    // value = the stored variant (the bag keeps it) or null; 1 when found.
    int GetValue(CString key, CPropVariant*& value);
    // Releases the value of key and drops the key; nothing when absent.
    void Remove(CString key);
    // Calls Release(), then releases every value.
    void RemoveAll();
    // Prints every entry on the command line and into the error log, then the count.
    void TraceKeys();
    // The address of the bag's map (a CPropVariants::Map), for callers that walk it;
    // the values in it stay the bag's.
    void* GetVarinatMapBuffer();
    // Does nothing.
    void Append(CPropVariants& other);

private:
    // Stores variant (tracked, owned from now on) under key.
    void Put(const CString& key, CPropVariant* variant);
    Map m_map;
};

namespace VF {
// 1 when key holds a value, read into out with the getter of out's kind; 0 when it does
// not, out unchanged. The id array replaces out's content; the polyline pointer is the
// bag's own copy.
QZBASE_API int GetValueFromVariants(CPropVariants& bag, const CString& key, int& out);
QZBASE_API int GetValueFromVariants(CPropVariants& bag, const CString& key, AcDbObjectId& out);
QZBASE_API int GetValueFromVariants(CPropVariants& bag, const CString& key, AcDbObjectIdArray& out);
QZBASE_API int GetValueFromVariants(CPropVariants& bag, const CString& key, AcGePoint3d& out);
QZBASE_API int GetValueFromVariants(CPropVariants& bag, const CString& key, double& out);
QZBASE_API int GetValueFromVariants(CPropVariants& bag, const CString& key, AcDbPolyline*& out);
QZBASE_API int GetValueFromVariants(CPropVariants& bag, const CString& key, CString& out);
}  // namespace VF
