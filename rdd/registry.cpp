// The driver registry: registration by name and kind, loading a driver from its module
// record in the executable's driver section (entry procedure, GETFUNCTABLE, WEP), use
// counting, the default driver name, and table composition for drivers that inherit.
#include "rdd/workarea.h"
#include "runtime/memory.h"
#include "lang/errors.h"
#include <string.h>

namespace xb {

// ---- the driver section -----------------------------------------------------------------------
// Windows: rdd/dmt_start.S and rdd/dmt_end.S label the first and the last byte of DMT (see
// cmake/XBase.cmake). Linux: the linker's bounds of the section xbdmt.

#if defined(_WIN32)
extern "C" const DriverModule xb_dmt_start[];
extern "C" const DriverModule xb_dmt_end[];
const DriverModule* DriverModulesStart() { return xb_dmt_start; }
const DriverModule* DriverModulesEnd() { return xb_dmt_end; }
#else
// Weak linkage lets a program with no driver records link; both bounds are then null and the loop
// in FindModule ends at once.
extern "C" const DriverModule __start_xbdmt[] __attribute__((weak));
extern "C" const DriverModule __stop_xbdmt[] __attribute__((weak));
const DriverModule* DriverModulesStart() { return __start_xbdmt; }
const DriverModule* DriverModulesEnd() { return __stop_xbdmt; }
#endif

// ---- registry state ---------------------------------------------------------------------------

static DriverEntry s_drivers[kMaxDrivers];
// Entries are added but not removed, so pointers returned by RddFind stay valid after a driver is
// unloaded.
static uint8_t s_driverCount;
static char s_default[kMaxName + 2];
static bool s_defaultSet;

// Upper-cases the letters a-z of name into out (kMaxName + 2 bytes), cut at 58 characters.
static void DriverKey(const char* name, char* out) {
    // A null name gives an empty key. Other bytes are copied unchanged, so "dbfntx" and "DbfNtx"
    // both become "DBFNTX".
    int n = 0;
    for (; name && name[n] && n < kMaxName; n++) {
        char c = name[n];
        out[n] = (c >= 'a' && c <= 'z') ? (char)(c - 32) : c;
    }
    out[n] = 0;
}

// Module names carry their length in the first byte and need no terminator. The bytes are compared
// exactly, so key must already have gone through DriverKey.
static const DriverModule* FindModule(const char* key) {
    size_t n = strlen(key);
    const DriverModule* end = DriverModulesEnd();
    for (const DriverModule* m = DriverModulesStart(); m && m < end; m++) {
        if (!m->name) continue;
        if ((uint8_t)m->name[0] == n && memcmp(m->name + 1, key, n) == 0) return m;
    }
    return nullptr;
}

// The export of that name among the two export slots (compared over the export's length).
static void (*FindExport(const DriverModule* m, const char* name))() {
    char key[65];
    int n = 0;
    for (; name[n] && n < 64; n++) key[n] = (name[n] >= 'a' && name[n] <= 'z') ? (char)(name[n] - 32) : name[n];
    key[n] = 0;
    for (int i = 0; i < 2 && i < m->exportCount; i++) {
        const char* en = m->exports[i].name;
        if (!en || !m->exports[i].proc) continue;
        uint8_t len = (uint8_t)en[0];
        // The lengths must agree before the bytes are compared, so a longer export that merely
        // starts with the name does not match.
        if (len == (uint8_t)n && memcmp(en + 1, key, len) == 0) return m->exports[i].proc;
    }
    return nullptr;
}

// WEP runs while the method table still exists. The entry itself stays registered, so a later
// RddAcquire can load the driver again; an entry that is not loaded passes through unharmed.
static void Unload(DriverEntry* e) {
    if (e->module) {
        if (auto wep = (WepProc)FindExport(e->module, "WEP")) wep(nullptr);
    }
    if (e->methods) FreeMemory(e->methods);
    e->module = nullptr;
    e->methods = nullptr;
    e->uses = 0;
}

// ---- operations -------------------------------------------------------------------------------

uint16_t RddRegister(const char* name, uint16_t kind) {
    // Arranges for DatabaseShutdown to run at the end, which unloads whatever drivers are still
    // loaded.
    DatabaseStarted();
    char key[kMaxName + 2];
    DriverKey(name, key);
    if (RddFind(key)) return RDD_ALREADY;
    if (s_driverCount >= kMaxDrivers) return RDD_REGISTERED;
    DriverEntry* e = &s_drivers[s_driverCount++];
    memset(e, 0, sizeof *e);
    strcpy(e->name, key);
    e->kind = kind;
    return RDD_REGISTERED;
}

// The comparison is exact, so callers pass a key made by DriverKey.
DriverEntry* RddFind(const char* name) {
    for (int i = 0; i < s_driverCount; i++)
        if (strcmp(s_drivers[i].name, name) == 0) return &s_drivers[i];
    return nullptr;
}

// Looks at the record without running any driver code. It wants GETFUNCTABLE in the first export
// slot, whereas RddAcquire accepts it in either one.
bool RddHasModule(const char* name) {
    char key[kMaxName + 2];
    DriverKey(name, key);
    const DriverModule* m = FindModule(key);
    if (!m || !m->entry || m->exportCount < 1 || !m->exports[0].name) return false;
    const char* en = m->exports[0].name;
    return (uint8_t)en[0] == 12 && memcmp(en + 1, "GETFUNCTABLE", 12) == 0;
}

// The first successful call loads the driver; later calls share the same table and raise the use
// count. Each success needs a matching release.
uint16_t RddAcquire(const char* name, const RddMethods** methods) {
    char key[kMaxName + 2];
    DriverKey(name, key);
    DriverEntry* e = RddFind(key);
    if (!e) return RDD_NOT_REGISTERED;
    if (e->module) {
        e->uses++;
        *methods = e->methods;
        return RDD_OK;
    }
    const DriverModule* m = FindModule(key);
    if (!m) return RDD_NO_MODULE;
    e->module = m;
    if (m->entry) m->entry(0, 0, 0, 0);
    auto get = (GetFuncTableProc)FindExport(m, "GETFUNCTABLE");
    if (!get) {
        if (auto wep = (WepProc)FindExport(m, "WEP")) wep(nullptr);
        e->module = nullptr;
        return RDD_NO_EXPORT;
    }
    // The first call passes no table and just asks for the slot count; the second fills the table.
    int16_t count = 0;
    get(&count, nullptr);
    // The table is always a whole RddMethods, whatever count a driver answers.
    uint32_t slots = count > kRddSlots ? (uint32_t)count : (uint32_t)kRddSlots;
    // Zeroed memory leaves a slot that the driver does not fill as null.
    RddMethods* table = (RddMethods*)AllocZeroed(SizeMul(slots, sizeof(void*)));
    // A refused table undoes the load: the memory goes back, WEP answers the entry call, and the
    // cleared module pointer lets a later call try again.
    if (get(&count, table) != 0) {
        FreeMemory(table);
        if (auto wep = (WepProc)FindExport(m, "WEP")) wep(nullptr);
        e->module = nullptr;
        return RDD_TABLE_FAILED;
    }
    e->methods = table;
    e->uses++;
    *methods = table;
    return RDD_OK;
}

// The table's address identifies the driver, because each loaded entry has its own allocation. The
// last release frees the table, so the caller must not use the pointer afterwards.
void RddRelease(const RddMethods* methods) {
    if (!methods) return;
    for (int i = 0; i < s_driverCount; i++) {
        DriverEntry* e = &s_drivers[i];
        if (e->methods != methods) continue;
        if (e->uses > 0 && --e->uses == 0) Unload(e);
        return;
    }
}

uint16_t RddReleaseByName(const char* name) {
    char key[kMaxName + 2];
    DriverKey(name, key);
    DriverEntry* e = RddFind(key);
    if (!e) return RDD_RELEASE_UNKNOWN;
    if (e->uses > 0 && --e->uses == 0) Unload(e);
    return RDD_OK;
}

// Returns the number of matches even when it exceeds capacity, so a result above capacity means
// names is incomplete. The strings belong to the registry.
int RddList(uint16_t kind, const char** names, int capacity) {
    int n = 0;
    for (int i = 0; i < s_driverCount; i++)
        if (s_drivers[i].kind == kind) {
            if (n < capacity) names[n] = s_drivers[i].name;
            n++;
        }
    return n;
}

bool RddKindCheck(const char* name, uint16_t kind) {
    char key[kMaxName + 2];
    DriverKey(name, key);
    DriverEntry* e = RddFind(key);
    return e && e->kind == kind;
}

// With no default set, DBFNTX must be registered with kind 1, otherwise the program stops.
const char* RddDefault() {
    if (s_defaultSet) return s_default;
    if (!RddKindCheck("DBFNTX", 1)) FatalError(9006);
    return "DBFNTX";
}

const char* RddDefaultSetting() { return s_defaultSet ? s_default : ""; }
void RddSetDefault(const char* name) {
    DriverKey(name, s_default);
    s_defaultSet = true;
}

// Ignores use counts, so areas must be closed first, as DatabaseShutdown does.
void RddUnloadAll() {
    for (int i = 0; i < s_driverCount; i++) Unload(&s_drivers[i]);
}

uint16_t RddInheritTable(const char* parent, int16_t* count, RddMethods* table,
                         RddMethods* inherited, const RddMethods& overrides) {
    *count = kRddSlots;
    if (!table) return 0;
    if (parent) {
        const RddMethods* p = nullptr;
        // The use taken on the parent is kept on success, since the copied pointers lead into the
        // parent's code.
        if (RddAcquire(parent, &p) != RDD_OK) return RDD_PARENT_FAILED;
        *table = *p;
    } else {
        *table = DefaultMethods();
    }
    *inherited = *table;
    // Both tables are walked as plain arrays of kRddSlots function pointers. A null override keeps
    // the parent's method, while inherited holds the state before overriding so that a driver can
    // still call the replaced method.
    typedef void (*Slot)();
    Slot* dst = (Slot*)table;
    const Slot* src = (const Slot*)&overrides;
    for (int i = 0; i < kRddSlots; i++)
        if (src[i]) dst[i] = src[i];
    return 0;
}

}  // namespace xb
