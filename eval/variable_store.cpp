// STUB: replaced by the variable store implementation.
#include "eval/variable_store.h"
#include "exec/interpreter.h"
namespace vel {
struct VariableStore::Impl {};
int32_t Element_Type_Of(std::string_view name) { return name.empty() ? 3 : name.back() == '%' ? 1 : name.back() == '$' ? 2 : 3; }
VariableStore::VariableStore(Interpreter&) : impl_(std::make_unique<Impl>()) {}
VariableStore::~VariableStore() = default;
bool VariableStore::Valid_Variable_Name(std::string_view) { return false; }
bool VariableStore::Is_Function_Name(std::string_view, int32_t) { return false; }
bool VariableStore::Find_Variable(std::string_view, int32_t&) const { return false; }
bool VariableStore::Find_Local_Variable(std::string_view, int32_t&) const { return false; }
int32_t VariableStore::Variable_Kind(std::string_view) const { return 0; }
bool VariableStore::Create_Scalar(std::string_view, int32_t) { return true; }
bool VariableStore::Create_Array(std::string_view, int32_t, int32_t, int32_t) { return true; }
bool VariableStore::Index_Valid(std::string_view, int32_t) const { return false; }
bool VariableStore::Index_Valid_2(std::string_view, int32_t, int32_t) const { return false; }
int32_t VariableStore::Read_Integer(std::string_view) const { return 0; }
Text VariableStore::Read_Text(std::string_view) { return {}; }
double VariableStore::Read_Real(std::string_view) { return 0; }
StoreValue VariableStore::Read_Element(std::string_view, int32_t) { return {}; }
StoreValue VariableStore::Read_Element_2(std::string_view, int32_t, int32_t) { return {}; }
void VariableStore::Write_Scalar(int32_t, const StoreValue&) {}
void VariableStore::Write_Element(int32_t, int32_t, const StoreValue&) {}
void VariableStore::Write_Element_2(int32_t, int32_t, int32_t, const StoreValue&) {}
void VariableStore::Free_Variable(int32_t) {}
VariableReference VariableStore::Resolve_Variable_Reference(std::string_view) { return {}; }
void VariableStore::Reset_Variables() {}
void VariableStore::Release() {}
int32_t VariableStore::Count() const { return 0; }
Text VariableStore::Entry_Name(int32_t) const { return {}; }
int32_t VariableStore::Entry_Kind(int32_t) const { return 0; }
StoreValue VariableStore::Read_Scalar(int32_t) const { return {}; }
int32_t VariableStore::Bound_1(int32_t) const { return 0; }
int32_t VariableStore::Bound_2(int32_t) const { return 0; }
uint32_t VariableStore::Address_Of(int32_t) const { return 0; }
void Declare_Variables(Interpreter&, std::string_view, bool) {}
}  // namespace vel
