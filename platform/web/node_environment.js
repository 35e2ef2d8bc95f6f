// Under Node the program sees the environment it was started with, as the
// native one does (BRIKO_VIDEO, BRIKO_SCRIPT, ...).
Module.preRun = Module.preRun || [];
Module.preRun.push(() => Object.assign(ENV, process.env));
