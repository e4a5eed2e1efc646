#pragma once

namespace devservice {

class Service;

// Each area adds its routes (and its reset hook) to the service.
void addConfigRoutes(Service &service);
void addContentRoutes(Service &service);
void addEpgRoutes(Service &service);
void addSideRoutes(Service &service);
void addRecordRoutes(Service &service);
void addAnalyticsRoutes(Service &service);
void addPictureRoutes(Service &service);
void addControlRoutes(Service &service);
void addVdnRoutes(Service &service);
void addVodStreamRoutes(Service &service);
void addLiveStreamRoutes(Service &service);
void addAdvertRoutes(Service &service);
void addAccountRoutes(Service &service);
void addMemberRoutes(Service &service);
void addPageRoutes(Service &service);
void addTlsRoutes(Service &service);

} // namespace devservice
