// The input point manager of each document: at most one point filter, not owned.
#include "host/ed/inputpoint.h"

#include "host/ap/docman.h"
#include "host/rx/detail/define.h"

// Keeps one borrowed filter pointer per manager and hands the document layer the functions that
// create and destroy managers, installed during static initialisation.
HOST_RX_NO_CONS(AcEdInputPointFilter, AcRxObject)

AcEdInputPointFilter::~AcEdInputPointFilter() = default;
AcEdInputPointManager::~AcEdInputPointManager() = default;

namespace {

class DocInputPointManager : public AcEdInputPointManager {
public:
    Acad::ErrorStatus registerPointFilter(AcEdInputPointFilter* pFilter) override
    {
        if (pFilter == nullptr)
            return Acad::eInvalidInput;
        // Registering the current filter again succeeds and changes nothing; a different one is
        // turned away until revokePointFilter has emptied the slot.
        if (m_filter != nullptr && m_filter != pFilter)
            return Acad::eIllegalReplacement;
        m_filter = pFilter;
        return Acad::eOk;
    }
    Acad::ErrorStatus revokePointFilter() override
    {
        if (m_filter == nullptr)
            return Acad::eNotApplicable;
        m_filter = nullptr;
        return Acad::eOk;
    }
    AcEdInputPointFilter* currentPointFilter() const override { return m_filter; }

private:
    // The filter must outlive its registration: revoking it or deleting the manager drops only
    // this pointer, not the filter object.
    AcEdInputPointFilter* m_filter = nullptr;
};

AcEdInputPointManager* makeManager(AcApDocument*)
{
    return new DocInputPointManager;
}

void destroyManager(AcEdInputPointManager* manager)
{
    delete manager;
}

const bool kFactoryInstalled = [] {
    host::ap::detail::setInputPointManagerFactory(makeManager, destroyManager);
    return true;
}();

}  // namespace
