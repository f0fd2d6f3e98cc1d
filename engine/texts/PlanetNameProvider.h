#pragma once

class tLanguage;

// Makes the chart model take its point names (tPlanet::Name, ShortName)
// from language, in UTF-8. The program calls it once at start, after the
// text object is created; language must outlive every chart. Calling
// UninstallPlanetNameProvider before destroying language restores the
// model's built-in English names.
void InstallPlanetNameProvider(tLanguage& language);
void UninstallPlanetNameProvider();
