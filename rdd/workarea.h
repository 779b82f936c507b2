// The database layer's core interface: work areas and their field descriptors, the
// 92-slot driver method table, the parameter blocks passed to the slots, the driver
// registry and the driver module records, and the helpers every driver uses (raising
// driver errors, the field-read and field-write paths, idle processing in long loops).
//
// A driver is a module record (DriverModule) placed in the executable's driver section by
// XB_DRIVER_MODULE; the registry finds it by name, calls its entry procedure and its
// GETFUNCTABLE export, and unloads it through WEP. A driver composes its table with
// RddInheritTable: the parent's table (or the default table), kept as its inherited
// methods, with its own non-null slots laid over it.
//
// Slots take the work area first and return a status: 0 success, 1 failed and already
// reported, or the answer of the error machinery (kBreak while unwinding).
#pragma once
#include "runtime/item.h"
#include "runtime/symbols.h"
#include "lang/errors.h"

namespace xb {

struct RddMethods;
struct RelationNode;
struct SortParams;          // defined by the driver that implements Sort
struct OrderCreateParams;   // defined by the order driver

// ---- field descriptors and the work-area record -------------------------------------------

struct FieldDesc {
    uint16_t type;          // T_STRING, T_STRING|T_MEMO, T_DOUBLE, T_DATE, T_LOGICAL
    uint16_t extType;       // 0, or 'F' for a field declared with type F
    uint16_t length;
    uint16_t dec;
    uint16_t area;          // owning work area, set at open
    DynamicSymbol* symbol;  // the field name (upper case)
    FieldDesc* next;        // next descriptor in the symbol's field chain
};
static_assert(sizeof(FieldDesc) == 20, "field descriptor layout");

enum : int { kScopeFor, kScopeForText, kScopeWhile, kScopeWhileText, kScopeNext, kScopeRecord,
             kScopeRest, kScopeItems };

struct WorkArea {
    const RddMethods* methods;
    uint16_t area;                // 1..255
    DynamicSymbol* alias;         // null: no alias
    uint16_t fieldCapacity;
    uint16_t fieldCount;
    FieldDesc* fields;
    Item* result;                 // owned; values of evaluated blocks and compiled expressions
    int32_t top;                  // set while GoTop settles on the first visible record
    int32_t bottom;               // set while GoBottom settles on the last visible record
    int32_t bof;
    int32_t eof;
    int32_t found;
    Item* scope[kScopeItems];     // copies stored by SetScopeInfo (null: none)
    Item* filterBlock;            // owned copy, or null
    Item* filterText;             // owned copy, or null
    RelationNode* relations;      // relations in which this area is the parent
    uint16_t parentCount;         // relations in which this area is the child
};
static_assert(sizeof(WorkArea) == 88, "work-area record layout");
static_assert(offsetof(WorkArea, scope) == 44, "work-area record layout");

// ---- parameter blocks (Items are borrowed from the caller unless noted) -------------------

struct OpenParams {
    uint16_t area;
    const char* file;
    const char* alias;            // may be null or empty
    int32_t shared;
    int32_t readOnly;
};

struct FieldParams {
    const char* name;             // upper case
    uint16_t type;
    uint16_t extType;
    uint16_t length;
    uint16_t dec;
};

enum : uint16_t { LOCK_RECORD = 1, LOCK_ADD = 2, LOCK_FILE = 3 };
struct LockParams {
    int32_t record;               // 0 = the current record
    uint16_t method;              // LOCK_*
    int32_t result;               // set by the driver: 1 granted, 0 refused
};

struct FilterParams {
    Item* block;
    Item* text;
};

struct ScopeParams {
    Item* forBlock;
    Item* forText;
    Item* whileBlock;
    Item* whileText;
    Item* next;                   // numeric
    Item* record;                 // numeric
    Item* rest;                   // logical
};
static_assert(sizeof(ScopeParams) == kScopeItems * sizeof(Item*), "scope items in slot order");

enum : uint16_t { TF_SAMESTRUCT = 0x0001, TF_RAWCOPY = 0x0002 };
struct FieldPair { uint16_t source, target; };   // 0-based field indexes
struct TransParams {
    WorkArea* target;
    ScopeParams scope;
    uint16_t flags;               // TF_*
    uint16_t pairCount;
    FieldPair* pairs;
};

struct OrderParams {
    Item* bag;
    Item* order;                  // name or number
    Item* value;                  // input for setters, output for the result
};

struct RelationNode {
    Item* key;                    // owned copy of the key block
    Item* text;                   // owned copy of the key text (may be null)
    WorkArea* parent;
    WorkArea* child;
    RelationNode* next;
};

// ---- the method table ---------------------------------------------------------------------

typedef uint16_t (*RddFn)(WorkArea*);

struct RddMethods {
    uint16_t (*Bof)(WorkArea*, int16_t* flag);                                  // 0
    uint16_t (*Eof)(WorkArea*, int16_t* flag);                                  // 1
    uint16_t (*Found)(WorkArea*, int16_t* flag);                                // 2
    uint16_t (*GoBottom)(WorkArea*);                                            // 3
    uint16_t (*GoTo)(WorkArea*, uint32_t record);                               // 4
    uint16_t (*GoToItem)(WorkArea*, Item* record);                              // 5
    uint16_t (*GoTop)(WorkArea*);                                               // 6
    uint16_t (*Seek)(WorkArea*, uint16_t softSeek, Item* key, uint16_t findLast); // 7
    uint16_t (*Skip)(WorkArea*, int32_t count);                                 // 8
    uint16_t (*SkipFilter)(WorkArea*, int32_t direction);                       // 9
    uint16_t (*SkipRaw)(WorkArea*, int32_t count);                              // 10
    uint16_t (*AddField)(WorkArea*, FieldParams*);                              // 11
    uint16_t (*Append)(WorkArea*, uint16_t releaseLocks);                       // 12
    uint16_t (*CreateFields)(WorkArea*, Item* structure);                       // 13
    uint16_t (*DeleteRec)(WorkArea*);                                           // 14
    uint16_t (*Deleted)(WorkArea*, int16_t* flag);                              // 15
    uint16_t (*FieldCount)(WorkArea*, uint16_t* count);                         // 16
    RddFn reserved17;                                                           // 17
    uint16_t (*FieldInfo)(WorkArea*, uint16_t field, uint16_t code, Item* out); // 18 (1-based)
    uint16_t (*FieldName)(WorkArea*, uint16_t field, char* buffer);             // 19 (1-based, >= 11 bytes)
    uint16_t (*Flush)(WorkArea*);                                               // 20
    uint16_t (*GetRec)(WorkArea*, uint8_t** record);                            // 21
    uint16_t (*GetValue)(WorkArea*, uint16_t index, Item* value);               // 22 (0-based)
    uint16_t (*GetVarLen)(WorkArea*, uint16_t index, uint32_t* length);         // 23
    uint16_t (*EndChange)(WorkArea*);                                           // 24
    uint16_t (*BeginChange)(WorkArea*);                                         // 25
    uint16_t (*PutRec)(WorkArea*, const uint8_t* record);                       // 26
    uint16_t (*PutValue)(WorkArea*, uint16_t index, Item* value);               // 27 (0-based)
    uint16_t (*Recall)(WorkArea*);                                              // 28
    uint16_t (*RecCount)(WorkArea*, uint32_t* count);                           // 29
    uint16_t (*RecordInfo)(WorkArea*, Item* record, uint16_t code, Item* out);  // 30
    uint16_t (*RecNo)(WorkArea*, Item* out);                                    // 31
    uint16_t (*SetFieldCount)(WorkArea*, uint16_t count);                       // 32
    uint16_t (*AliasName)(WorkArea*, char* buffer);                             // 33 (>= 59 bytes)
    uint16_t (*Close)(WorkArea*);                                               // 34
    uint16_t (*Create)(WorkArea*, OpenParams*);                                 // 35
    uint16_t (*Info)(WorkArea*, uint16_t code, Item* value);                    // 36
    uint16_t (*NewArea)(WorkArea*);                                             // 37
    uint16_t (*Open)(WorkArea*, OpenParams*);                                   // 38
    uint16_t (*Release)(WorkArea*);                                             // 39
    uint16_t (*AreaSize)(WorkArea*, uint16_t* bytes);                           // 40 (area may be null)
    uint16_t (*DriverName)(WorkArea*, char* buffer);                            // 41 (>= 59 bytes)
    uint16_t (*Evaluate)(WorkArea*, Item* block, ScopeParams*);                 // 42
    uint16_t (*Pack)(WorkArea*);                                                // 43
    RddFn reserved44;                                                           // 44
    uint16_t (*Sort)(WorkArea*, SortParams*);                                   // 45
    uint16_t (*Transfer)(WorkArea*, TransParams*);                              // 46
    uint16_t (*TransferRecord)(WorkArea*, TransParams*);                        // 47
    uint16_t (*Zap)(WorkArea*);                                                 // 48
    uint16_t (*DetachParent)(WorkArea*, RelationNode*);                         // 49
    uint16_t (*AttachParent)(WorkArea*, RelationNode*);                         // 50
    uint16_t (*MarkChildPending)(WorkArea*, RelationNode*);                     // 51
    uint16_t (*SyncChildren)(WorkArea*);                                        // 52
    uint16_t (*ClearRelations)(WorkArea*);                                      // 53
    uint16_t (*ResolveRelation)(WorkArea*);                                     // 54
    uint16_t (*RelationArea)(WorkArea*, uint16_t n, uint16_t* area);            // 55
    uint16_t (*EvalRelation)(WorkArea*, RelationNode*);                         // 56
    // Texts are answered whole as a STRING Item (no fixed-size buffer cuts them).
    uint16_t (*RelationText)(WorkArea*, uint16_t n, Item* out);                 // 57
    uint16_t (*SetRelation)(WorkArea*, RelationNode* params);                   // 58
    uint16_t (*OrderListAdd)(WorkArea*, OrderParams*);                          // 59
    uint16_t (*OrderListClear)(WorkArea*);                                      // 60
    RddFn reserved61;                                                           // 61
    uint16_t (*OrderSetFocus)(WorkArea*, OrderParams*);                         // 62
    uint16_t (*OrderListRebuild)(WorkArea*);                                    // 63
    uint16_t (*OrderCondSet)(WorkArea*);                                        // 64
    uint16_t (*OrderCreate)(WorkArea*, OrderCreateParams*);                     // 65
    uint16_t (*OrderDestroy)(WorkArea*, OrderParams*);                          // 66
    uint16_t (*OrderInfo)(WorkArea*, uint16_t code, OrderParams*);              // 67
    uint16_t (*ClearFilter)(WorkArea*);                                         // 68
    uint16_t (*ClearScopeInfo)(WorkArea*);                                      // 69
    RddFn reserved70;                                                           // 70
    RddFn reserved71;                                                           // 71
    uint16_t (*FilterText)(WorkArea*, Item* out);                               // 72
    RddFn reserved73;                                                           // 73
    uint16_t (*SetFilter)(WorkArea*, FilterParams*);                            // 74
    uint16_t (*SetScopeInfo)(WorkArea*, ScopeParams*);                          // 75
    RddFn reserved76;                                                           // 76
    RddFn reserved77;                                                           // 77
    uint16_t (*Compile)(WorkArea*, const char* text);                           // 78
    uint16_t (*Error)(WorkArea*, ErrorDescriptor*);                             // 79
    uint16_t (*EvalBlock)(WorkArea*, Item* block);                              // 80
    RddFn reserved81;                                                           // 81
    uint16_t (*Lock)(WorkArea*, LockParams*);                                   // 82
    uint16_t (*UnLock)(WorkArea*, uint32_t record);                             // 83 (0 = all)
    RddFn reserved84[8];                                                        // 84-91
};
const int kRddSlots = 92;
static_assert(sizeof(RddMethods) == kRddSlots * sizeof(void*), "92 slots");
static_assert(offsetof(RddMethods, UnLock) == 83 * sizeof(void*), "slot order");
static_assert(offsetof(RddMethods, Error) == 79 * sizeof(void*), "slot order");
static_assert(offsetof(RddMethods, Close) == 34 * sizeof(void*), "slot order");

// The default (base) table; drivers without a parent start from it.
const RddMethods& DefaultMethods();

// ---- driver module records ------------------------------------------------------------------

typedef int32_t (*DriverEntryProc)(int32_t, int32_t, int32_t, int32_t);   // returns 1
typedef uint16_t (*GetFuncTableProc)(int16_t* count, RddMethods* table);   // 0 = done
typedef int32_t (*WepProc)(void*);                                         // returns 1

struct DriverExport {
    const char* name;             // length-prefixed: length byte, characters, NUL
    void (*proc)();               // GetFuncTableProc or WepProc, by name
};

struct DriverModule {
    const char* name;             // length-prefixed
    DriverEntryProc entry;
    uint16_t exportCount;
    uint16_t pad;
    DriverExport exports[2];
    uint8_t zero[36];
};
static_assert(sizeof(DriverModule) == 64, "driver module record is 64 bytes");
static_assert(offsetof(DriverModule, exports) == 12, "driver module record layout");

#if defined(_WIN32)
#define XB_DRIVER_SECTION __attribute__((section("DMT"), used, aligned(64)))
#else
#define XB_DRIVER_SECTION __attribute__((section("xbdmt"), used, aligned(64)))
#endif
// Places one driver module record in the driver section:
//   XB_DRIVER_MODULE(kDbfModule, "\003DBF", DbfEntry, 1,
//                    {{"\014GETFUNCTABLE", (void (*)())DbfGetFuncTable}, {}});
#define XB_DRIVER_MODULE(var, name, entry, count, ...) \
    XB_DRIVER_SECTION static const ::xb::DriverModule var = {name, entry, count, 0, __VA_ARGS__, {}}

// Start and end of the driver section (records with a null name are skipped).
const DriverModule* DriverModulesStart();
const DriverModule* DriverModulesEnd();

// ---- driver registry --------------------------------------------------------------------------

const int kMaxDrivers = 32;

struct DriverEntry {
    char name[60];                // upper case, at most 58 characters
    uint16_t kind;
    int16_t uses;                 // loads outstanding
    const DriverModule* module;   // while loaded
    RddMethods* methods;          // while loaded
};

// Registry statuses.
enum : uint16_t {
    RDD_OK = 0, RDD_NOT_REGISTERED = 1, RDD_ALREADY = 2, RDD_REGISTERED = 3, RDD_NO_MODULE = 4,
    RDD_NO_EXPORT = 5, RDD_TABLE_FAILED = 6, RDD_RELEASE_UNKNOWN = 7, RDD_PARENT_FAILED = 8,
};

uint16_t RddRegister(const char* name, uint16_t kind);        // RDD_ALREADY or RDD_REGISTERED
DriverEntry* RddFind(const char* name);                       // exact upper-case name, or null
bool RddHasModule(const char* name);                          // any case
// Loads the driver if needed and adds one use; RDD_OK and the methods, or a status.
uint16_t RddAcquire(const char* name, const RddMethods** methods);
void RddRelease(const RddMethods* methods);
uint16_t RddReleaseByName(const char* name);                  // RDD_RELEASE_UNKNOWN or RDD_OK
// Names of the registered drivers of a kind, in registration order (count out).
int RddList(uint16_t kind, const char** names, int capacity);
// The default driver: the name set by RDDSETDEFAULT, else "DBFNTX" (fatal 9006 when that is
// not registered with kind 1).
const char* RddDefault();
bool RddKindCheck(const char* name, uint16_t kind);
// The name RDDSETDEFAULT answers ("" while none was set), and setting it (upper-cased).
const char* RddDefaultSetting();
void RddSetDefault(const char* name);
// Unloads every driver whatever its use count (shut-down).
void RddUnloadAll();

// Composes a driver's table inside its GETFUNCTABLE: stores 92 into *count; with a table,
// fills it with the parent's complete table (the default table when parent is null, the
// parent acquired by name otherwise: one use that the driver's WEP gives back with
// RddReleaseByName), copies it into *inherited, then lays every non-null slot of overrides
// over it. RDD_PARENT_FAILED when the parent cannot be acquired.
uint16_t RddInheritTable(const char* parent, int16_t* count, RddMethods* table,
                         RddMethods* inherited, const RddMethods& overrides);

// ---- the work-area table ------------------------------------------------------------------

const int kAreaCount = 256;
// Entry 0 always mirrors the entry of the current area (null when it holds no table).
extern WorkArea* g_areas[kAreaCount];
extern uint16_t g_currentArea;

inline WorkArea* CurrentArea() { return g_areas[0]; }
// Selects area n (0: the lowest free area 1-255); answers the previous number. n >= 256 or
// no free area: fatal internal error 1101.
uint16_t SelectArea(uint16_t n);
// Makes area n current as it is (0: none selected), as the restoring side of a switch does.
void SetCurrentArea(uint16_t n);
// Sets the table entry of area n (mirrored into entry 0 when n is current).
void SetAreaEntry(uint16_t n, WorkArea* a);
// Area number from a built-in's argument: numeric, leading digits of a text, or an alias
// name (the retrying missing-alias raise of RaiseUnresolved; kBreak when the handler does not
// retry or the caller suppresses errors). 0 for other types and for numbers of 256 and more.
uint16_t AreaOfItem(const Item* it);
// Close and Release every open area, then select area 1.
void CloseAllAreas();
// Opens a table into the current area with the named driver (null: the default driver):
// closes the table there first (current area 0: the lowest free area is selected), acquires
// the driver, makes the area, opens. With a structure array the fields are built from it
// (CreateFields) and the driver's Create makes the table instead. Any failure, and any error
// raised and not retried during the open, leaves the area empty with every use released.
uint16_t OpenArea(const char* driver, OpenParams* params, Item* structure = nullptr);
// Close and Release of the current area when it holds a table.
uint16_t CloseCurrentArea();

// Registers the layer's shut-down (close every area, unload every driver); called by the
// registry and by every open.
void DatabaseStarted();

// ---- helpers for drivers ----------------------------------------------------------------------

// Raises e through the area's Error slot (an empty file name left out) and answers the slot's
// answer as it is: 1 retry, 0 default, or kBreak. Drivers build e with ErrorOf, e.g.
// AreaError(a, ErrorOf(GEN_WRITE, 1011).File(name).Os(FileError())).
uint16_t AreaError(WorkArea* a, ErrorDescriptor e);
// The unsupported-operation error (generic 30) through the area's Error slot.
uint16_t Unsupported(WorkArea* a);
// The runtime's idle processing, run between the steps of long loops and lock retries.
void RddIdle();
// The field-read path: pushes the value of field index (0-based) of area a; a failing
// GetVarLen/GetValue status is returned with nothing left pushed.
uint16_t FieldRead(WorkArea* a, uint16_t index);
// The field-write path: PutValue of the stack top; 0 pops it, a failure leaves it.
uint16_t FieldWrite(WorkArea* a, uint16_t index);
// The field of a name in area n, or null.
FieldDesc* FieldOfSymbol(DynamicSymbol* s, uint16_t area);
// True when text is a valid alias (identifier, then only blanks).
bool ValidAlias(const char* text);

// Pending event blocks (DBEVENTBLOCKS): the next table the DBF driver opens takes them.
const int kEventBlocks = 8;
// Moves the pending blocks into blocks[0..7] (loose items the driver releases; null where
// none) and empties the pending slots.
void TakeEventBlocks(Item* blocks[kEventBlocks]);

}  // namespace xb
