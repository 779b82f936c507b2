// A module under construction: its symbol table (separator, module-name record, the other
// records), its functions, the generated STATICS$ procedure and the module-wide checks.
#include "internal.h"

namespace xbc {
namespace {

// Keeps the symbol records and functions of a module while it is being built, and completes them
// in finish. Operands refer to records by index, so an index once handed out must keep naming the
// same symbol; definitions therefore fill in existing records and do not move them. finish
// generates STATICS$ when statics are declared, puts STATICSBASE in front of functions that use
// them, resolves the bodies and gathers their errors.
int g_nextSerial = 0;
const char kStatics[] = "STATICS$";

std::string Join(const std::vector<std::string>& v) {
    std::string s;
    for (const std::string& e : v) s += (s.empty() ? "" : "\n") + e;
    return s;
}

bool ValidFlags(uint8_t f) { return f == 0 || f == 1 || f == 2 || f == 4; }

}  // namespace

uint16_t RecordIndex(Module::Impl* m, const std::string& name, bool variable) {
    std::map<std::string, int>& names = variable ? m->variables : m->index;
    auto it = names.find(name);
    if (it != names.end()) return uint16_t(it->second);
    if (m->records.size() > 0xFFFF) {
        m->errors.push_back("module " + m->name + ": more than 65535 symbol records");
        return 0;
    }
    const int n = int(m->records.size());
    m->records.push_back({name, 0, -1});
    names[name] = n;
    return uint16_t(n);
}

Module::Module(const std::string& name) : impl_(std::make_shared<Impl>()) {
    impl_->name = name;
    impl_->serial = g_nextSerial++;
    impl_->records.push_back({"", 0, -1});   // separator
    impl_->records.push_back({"", 0, -1});   // module-name record, filled by the first function
}

const std::string& Module::name() const { return impl_->name; }

uint16_t Module::symbol(const std::string& name) {
    std::string norm, why;
    if (!NormalizeName(name, &norm, &why)) {
        impl_->errors.push_back(why);
        return 0;
    }
    return RecordIndex(impl_.get(), norm, false);
}

// Returns a function even after an error, so the caller can go on emitting code; the recorded
// error makes finish fail.
Function& Module::addFunction(const std::string& name, uint8_t flags) {
    Impl& m = *impl_;
    std::string norm, why;
    if (!NormalizeName(name, &norm, &why)) m.errors.push_back(why);
    if (!ValidFlags(flags))
        m.errors.push_back("function " + norm + ": flags " + std::to_string(flags) +
                           " (expected 0, 1, 2 or 4)");
    const int fn = int(m.functions.size());
    // The container is a deque, so adding at the end leaves references to earlier functions valid.
    m.functions.push_back(Function{norm, flags, Code(this)});
    m.functions.back().code.impl_->title = "function " + norm;
    if (norm.empty()) return m.functions.back();

    auto it = m.index.find(norm);
    if (!m.hasFirst) {
        m.hasFirst = true;
        m.records[1] = {norm, flags, fn};
        if (it != m.index.end()) {
            // Referenced before it became the module-name record: the earlier record names
            // the same function so operands already emitted stay right.
            if (flags == 2 || flags == 4)
                m.errors.push_back("function " + norm +
                                   ": an INIT or EXIT procedure that is the module's first "
                                   "function must not be referenced before it is added");
            m.records[it->second] = {norm, flags, fn};
        }
        // Later references use record 1. If the name was referenced earlier as record 2, both
        // records now describe this function, and old and new operands agree.
        m.index[norm] = 1;
    } else if (it != m.index.end()) {
        Record& r = m.records[it->second];
        // On a second definition the record keeps pointing to the first function. A plain
        // reference is filled in where it stands, so its index stays right.
        if (r.function >= 0)
            m.errors.push_back("function " + norm + " is defined twice in module " + m.name);
        else
            r = {norm, flags, fn};
    } else {
        m.index[norm] = int(m.records.size());
        m.records.push_back({norm, flags, fn});
    }
    return m.functions.back();
}

void Module::setStatics(uint16_t n) { impl_->statics = n; }

Code& Module::staticsInit() {
    if (!impl_->staticsInit) {
        impl_->staticsInit.reset(new Code(this));
        // As a fragment it may end without ENDPROC; finish copies it into STATICS$ and adds the
        // ending there.
        impl_->staticsInit->impl_->kind = BodyKind::Fragment;
        impl_->staticsInit->impl_->title = "statics-init code";
    }
    return *impl_->staticsInit;
}

bool Module::finish(std::string* err) {
    Impl& m = *impl_;
    if (m.finished) {
        if (!m.ok && err) *err = Join(m.errors);
        return m.ok;
    }
    std::vector<std::string>& errors = m.errors;
    if (!m.hasFirst) errors.push_back("module " + m.name + " defines no function");

    const size_t userFunctions = m.functions.size();
    auto sit = m.index.find(kStatics);
    if (sit != m.index.end() && m.records[sit->second].function >= 0 && m.statics > 0)
        errors.push_back("module " + m.name + ": STATICS$ is generated from the statics "
                         "declaration and must not be defined");
    Code* init = m.staticsInit.get();
    if (init && !init->bytes().empty() && m.statics == 0)
        errors.push_back("module " + m.name + ": statics-init code but no statics declared");

    auto checkStatics = [&](const std::vector<Code::Impl::StaticRef>& refs,
                            const std::string& fn) {
        for (const auto& r : refs)
            if (r.index == 0 || r.index > m.statics) {
                errors.push_back(r.where + (r.where.empty() ? "" : ": ") + "function " + fn +
                                 ": static " + std::to_string(r.index) +
                                 (m.statics ? " out of range 1.." + std::to_string(m.statics)
                                            : " used but the module declares no statics"));
                break;
            }
    };

    if (m.statics > 0 && m.hasFirst) {
        Function& f = addFunction(kStatics, 2);
        Code& c = f.code;
        if (m.statics <= 0x7FFF) c.opI16(OP_PUSHINT, int16_t(m.statics));
        else c.opU16(OP_PUSHWORD, m.statics);
        c.opSym(OP_STATICSALLOC, kStatics);
        c.opSym(OP_STATICSBASE, kStatics);
        if (init) {
            if (!init->impl_->resolve())
                for (const std::string& e : init->impl_->errors) errors.push_back(e);
            checkStatics(init->impl_->statics, kStatics);
            c.raw(init->bytes().data(), init->bytes().size());
        }
        c.op(OP_ENDPROC);
    }

    const uint16_t staticsSym = m.statics > 0 ? RecordIndex(&m, kStatics, false) : 0;
    for (size_t i = 0; i < userFunctions; ++i) {
        Function& f = m.functions[i];
        Code::Impl& c = *f.code.impl_;
        if (c.statics.empty()) continue;
        checkStatics(c.statics, f.name);
        if (m.statics == 0) continue;
        const std::vector<uint8_t> pre = {uint8_t(OP_STATICSBASE), uint8_t(staticsSym),
                                          uint8_t(staticsSym >> 8)};
        const bool already = c.bytes.size() >= 3 && c.firstCode == OP_STATICSBASE &&
                             std::equal(pre.begin(), pre.end(), c.bytes.begin());
        if (!already) c.prepend(pre);
    }
    for (Function& f : m.functions) {
        Code::Impl& c = *f.code.impl_;
        c.resolve();
        errors.insert(errors.end(), c.errors.begin(), c.errors.end());
    }
    m.finished = true;
    m.ok = errors.empty();
    if (!m.ok && err) *err = Join(errors);
    return m.ok;
}

const std::vector<Module::Record>& Module::records() const { return impl_->records; }

const std::deque<Function>& Module::functions() const { return impl_->functions; }

}  // namespace xbc
