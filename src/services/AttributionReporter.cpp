/*
 * Keeps one shared service pointer, which Start sets and initialises with the key and SendEvent
 * uses only on a phone.
 */
#include "services/AttributionReporter.h"

#include "platform/core/Device.h"

namespace ri {

void AttributionReporter::Settings::Read(const JsonReader& r) { r.Read("apiKey", apiKey); }

void AttributionReporter::Start(AttributionService* service, const Settings& settings) {
  service_ = service;
  if (service_) service_->Init(settings.apiKey);
}

void AttributionReporter::SendEvent(std::string_view eventName) {
  if (service_ && Device::OnPhone()) service_->SendEvent(eventName);
}

}  // namespace ri
