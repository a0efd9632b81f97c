#include "Web/Marrowby/QuenbyObject.h"

#include "Web/Marrowby/ControlShell/Quenby.h"

namespace qor::marrowby {

QuenbyObject::QuenbyObject() : calendar_(std::make_shared<Quenby>()) {}

// The calendar goes first, so the events of its teardown still find this object whole.
QuenbyObject::~QuenbyObject() { calendar_.reset(); }

forms::UserControl& QuenbyObject::Window() { return *calendar_; }
void QuenbyObject::ResetControl() { calendar_->ResetControl(); }
bool QuenbyObject::IsStarted() const { return calendar_->IsStarted(); }
kit::EventTable QuenbyObject::HostEvents() const { return Quenby::Requests::Events; }
void QuenbyObject::ConnectHost(HostHandler handler) { calendar_->HostEvents().ConnectHost(std::move(handler)); }
int32_t QuenbyObject::FilterWhat() const { return calendar_->FilterWhat(); }
void QuenbyObject::SetFilterWhat(int32_t Mode) { calendar_->SetFilterWhat(static_cast<DisplayMode>(Mode)); }
std::string QuenbyObject::Caption() const { return calendar_->Caption(); }
void QuenbyObject::SetCaption(const std::string& Text) { calendar_->SetCaption(Text); }
bool QuenbyObject::CheckError(Variant& data, const std::string& Location) { return calendar_->CheckError(data, Location); }
void QuenbyObject::RefreshWindowName() { calendar_->RefreshWindowName(); }
void QuenbyObject::Resize() { calendar_->Resize(); }
std::string QuenbyObject::URIEscape(std::string& URI) { return calendar_->URIEscape(URI); }
void QuenbyObject::DoCommit(bool& bUnload) { calendar_->DoCommit(bUnload); }
void QuenbyObject::SetCalendarSettings() { calendar_->SetCalendarSettings(); }

}  // namespace qor::marrowby
