#include "app/services/database_helper.h"

namespace orvanta::app {
namespace {

constexpr const char* kContacts = "emergency_contacts";
constexpr const char* kLocalNumbers = "local_emergency_numbers";

std::int64_t add(LocalDatabase& db, const char* table, const EmergencyContact& contact) {
  Json row = contact.toMap();
  row.erase("id");
  return db.insert(table, row);
}

std::int64_t change(LocalDatabase& db, const char* table, const EmergencyContact& contact) {
  Json row = contact.toMap();
  row.erase("id");
  return db.update(table, row, "id = ?", Json::array({contact.id.value_or(-1)}));
}

QList<EmergencyContact> readAll(LocalDatabase& db, const char* table) {
  QList<EmergencyContact> contacts;
  for (const Json& row : db.rawQuery(std::string("SELECT * FROM ") + table + " ORDER BY id")) {
    contacts.append(EmergencyContact::fromMap(row));
  }
  return contacts;
}

}  // namespace

QCoro::Task<std::int64_t> DatabaseHelper::addContact(EmergencyContact contact) {
  auto db = co_await database();
  co_return add(*db, kContacts, contact);
}

QCoro::Task<std::int64_t> DatabaseHelper::removeContact(std::int64_t id) {
  auto db = co_await database();
  co_return db->remove(kContacts, "id = ?", Json::array({id}));
}

QCoro::Task<std::int64_t> DatabaseHelper::updateContact(EmergencyContact contact) {
  auto db = co_await database();
  co_return change(*db, kContacts, contact);
}

QCoro::Task<QList<EmergencyContact>> DatabaseHelper::getContacts() {
  auto db = co_await database();
  co_return readAll(*db, kContacts);
}

QCoro::Task<std::optional<EmergencyContact>> DatabaseHelper::findContactByPhoneNumber(
    QString phoneNumber) {
  auto db = co_await database();
  const auto rows =
      db->rawQuery("SELECT * FROM emergency_contacts WHERE phoneNumber = ? ORDER BY id LIMIT 1",
                   Json::array({toUtf8(phoneNumber)}));
  if (rows.empty()) co_return std::nullopt;
  co_return EmergencyContact::fromMap(rows.front());
}

QCoro::Task<std::int64_t> DatabaseHelper::addLocalEmergencyNumber(EmergencyContact number) {
  auto db = co_await database();
  co_return add(*db, kLocalNumbers, number);
}

QCoro::Task<std::int64_t> DatabaseHelper::removeLocalEmergencyNumber(std::int64_t id) {
  auto db = co_await database();
  co_return db->remove(kLocalNumbers, "id = ?", Json::array({id}));
}

QCoro::Task<std::int64_t> DatabaseHelper::updateLocalEmergencyNumber(EmergencyContact number) {
  auto db = co_await database();
  co_return change(*db, kLocalNumbers, number);
}

QCoro::Task<QList<EmergencyContact>> DatabaseHelper::getLocalEmergencyNumbers() {
  auto db = co_await database();
  co_return readAll(*db, kLocalNumbers);
}

}  // namespace orvanta::app
