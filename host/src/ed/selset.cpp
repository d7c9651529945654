// Entity names and selection sets.
#include "host/ed/selset.h"

#include <algorithm>
#include <map>
#include <unordered_set>

#include "host/db/dbentity.h"
#include "host/ed/entname.h"
#include "host/sim/ed.h"
#include "host/sim/sim.h"
#include "selset_internal.h"

namespace host::ed {
namespace {

// Second word of a selection-set name; entity names carry 0 there.
constexpr std::int64_t kSetTag = 0x5353455400000000LL;

// One open set: its members in order, and their id numbers for membership tests.
struct Members {
    std::vector<AcDbObjectId> order;
    std::unordered_set<Adesk::IntDbId> numbers;

    bool has(AcDbObjectId id) const { return numbers.count(id.asOldId()) != 0; }
    void add(AcDbObjectId id)
    {
        if (numbers.insert(id.asOldId()).second)
            order.push_back(id);
    }
    bool remove(AcDbObjectId id)
    {
        if (numbers.erase(id.asOldId()) == 0)
            return false;
        order.erase(std::find(order.begin(), order.end(), id));
        return true;
    }
};

struct Sets {
    std::map<std::int64_t, Members> open;
    // How members were selected, by set number and then id number: method and marker.
    std::map<std::int64_t, std::map<Adesk::IntDbId, std::pair<short, short>>> details;
    std::int64_t next = 1;
};

Sets& sets()
{
    static Sets s;
    return s;
}

Members* findSet(const ads_name ss)
{
    if (!ss || ss[1] != kSetTag)
        return nullptr;
    auto it = sets().open.find(ss[0]);
    return it == sets().open.end() ? nullptr : &it->second;
}

// The live, unerased entity an entity name names; null id otherwise.
AcDbObjectId entityOf(const ads_name ename)
{
    AcDbObjectId id;
    if (!ename || acdbGetObjectId(id, ename) != Acad::eOk || id.isErased())
        return AcDbObjectId();
    AcRxClass* cls = id.objectClass();
    if (!cls || !cls->isDerivedFrom(AcDbEntity::desc()))
        return AcDbObjectId();
    return id;
}

void nameOf(std::int64_t number, ads_name out)
{
    out[0] = number;
    out[1] = kSetTag;
}

}  // namespace

bool createSelectionSet(const std::vector<AcDbObjectId>& ids, ads_name name)
{
    Sets& s = sets();
    if (static_cast<int>(s.open.size()) >= kMaxOpenSelectionSets)
        return false;
    Members members;
    members.order.reserve(ids.size());
    for (const AcDbObjectId& id : ids)
        members.add(id);
    const std::int64_t number = s.next++;
    s.open.emplace(number, std::move(members));
    nameOf(number, name);
    return true;
}

void setMemberDetail(const ads_name ss, AcDbObjectId id, short method, short marker)
{
    if (findSet(ss))
        sets().details[ss[0]][id.asOldId()] = {method, marker};
}

bool memberDetail(const ads_name ss, AcDbObjectId id, short& method, short& marker)
{
    if (!findSet(ss))
        return false;
    auto set = sets().details.find(ss[0]);
    if (set == sets().details.end())
        return false;
    auto it = set->second.find(id.asOldId());
    if (it == set->second.end())
        return false;
    method = it->second.first;
    marker = it->second.second;
    return true;
}

int openSelectionSetCount()
{
    return static_cast<int>(sets().open.size());
}

void resetSelectionSets()
{
    // Numbers keep counting, so a name kept from an earlier session names nothing.
    sets().open.clear();
    sets().details.clear();
}

}  // namespace host::ed

using namespace host::ed;

Acad::ErrorStatus acdbGetAdsName(ads_name objName, AcDbObjectId objId)
{
    if (!objName)
        return Acad::eInvalidInput;
    if (objId.isNull())
        return Acad::eNullObjectId;
    if (!objId.isValid())
        return Acad::eInvalidInput;
    objName[0] = objId.asOldId();
    objName[1] = 0;
    return Acad::eOk;
}

Acad::ErrorStatus acdbGetObjectId(AcDbObjectId& objId, const ads_name objName)
{
    if (!objName || objName[1] != 0 || objName[0] == 0)
        return Acad::eInvalidInput;
    AcDbObjectId id;
    id.setFromOldId(objName[0]);
    if (id.isNull())
        return Acad::eInvalidInput;
    objId = id;
    return Acad::eOk;
}

int acedSSAdd(const ads_name ename, const ads_name ss, ads_name result)
{
    if (!result)
        return RTERROR;
    if (!ename) {
        if (ss)
            return RTERROR;
        return createSelectionSet({}, result) ? RTNORM : RTERROR;
    }
    const AcDbObjectId id = entityOf(ename);
    if (id.isNull())
        return RTERROR;
    if (!ss)
        return createSelectionSet({id}, result) ? RTNORM : RTERROR;
    Members* set = findSet(ss);
    if (!set)
        return RTERROR;
    set->add(id);
    const std::int64_t number = ss[0];
    nameOf(number, result);
    return RTNORM;
}

int acedSSDel(const ads_name ename, const ads_name ss)
{
    Members* set = findSet(ss);
    AcDbObjectId id;
    if (!set || !ename || acdbGetObjectId(id, ename) != Acad::eOk)
        return RTERROR;
    if (!set->remove(id))
        return RTERROR;
    if (auto d = sets().details.find(ss[0]); d != sets().details.end())
        d->second.erase(id.asOldId());
    return RTNORM;
}

int acedSSFree(const ads_name ss)
{
    if (!findSet(ss))
        return RTERROR;
    sets().details.erase(ss[0]);
    sets().open.erase(ss[0]);
    return RTNORM;
}

int acedSSLength(const ads_name ss, Adesk::Int32* len)
{
    const Members* set = findSet(ss);
    if (!set || !len)
        return RTERROR;
    *len = static_cast<Adesk::Int32>(set->order.size());
    return RTNORM;
}

int acedSSName(const ads_name ss, Adesk::Int32 i, ads_name entres)
{
    const Members* set = findSet(ss);
    if (!set || !entres || i < 0 || static_cast<std::size_t>(i) >= set->order.size())
        return RTERROR;
    entres[0] = set->order[static_cast<std::size_t>(i)].asOldId();
    entres[1] = 0;
    return RTNORM;
}

int acedSSMemb(const ads_name ename, const ads_name ss)
{
    const Members* set = findSet(ss);
    AcDbObjectId id;
    if (!set || !ename || acdbGetObjectId(id, ename) != Acad::eOk)
        return RTERROR;
    return set->has(id) ? RTNORM : RTERROR;
}
