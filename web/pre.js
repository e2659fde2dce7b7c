// Runs in the page before the game: its arguments (a shared stage's link among them), the player's saved files,
// and a one-at-a-time sync.
// The game's data is packed at /game, where the game looks for it beside itself; the player's folder
// ($XDG_DATA_HOME/kaede-fuwaring) lies in IndexedDB at /user, so saves and edit slots survive a reload.
Module.noInitialRun = true;
Module.arguments = (function () {
  var extra = new URLSearchParams(location.search).get('args') || '';
  var args = extra.split(' ').filter(function (a) { return a.length > 0; });
  // A shared stage's link, index.html#stage=CODE (the page reads the code from its address), opens that stage.
  if (Module.sharedStage) args.push('--open', Module.sharedStage);
  return args;
})();

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  ENV.XDG_DATA_HOME = '/user';
  // The editor's share copies a link to this very page.
  ENV.KAEDE_PAGE_ADDRESS = location.origin + location.pathname;
  FS.mkdir('/user');
  FS.mount(IDBFS, {}, '/user');
  addRunDependency('player-files');
  FS.syncfs(true, function (err) {
    if (err) {
      console.error('reading the saved files from the browser failed:', err);
      if (Module.onStorageFailed) Module.onStorageFailed(err);
    }
    markChosenLanguage();
    removeRunDependency('player-files');
  });
});

// The language the player chose on the game's settings screen (kept in settings.txt with the other saves) marks the
// page from the moment it loads, before the game starts; a --lang in the address wins, as it does in the game.
function markChosenLanguage() {
  if (Module.arguments.indexOf('--lang') >= 0 || !Module.onLanguage) return;
  var text;
  try {
    text = FS.readFile('/user/kaede-fuwaring/settings.txt', { encoding: 'utf8' });
  } catch (e) {
    return;  // nothing chosen yet
  }
  var chosen = /^language=(ja|en)\r?$/m.exec(text);
  if (chosen) Module.onLanguage(chosen[1]);
}

// Called by the game after each save; a save during a running sync is written by the next one.
Module.syncPlayerFiles = (function () {
  var running = false;
  var again = false;
  function run() {
    running = true;
    FS.syncfs(false, function (err) {
      running = false;
      if (err) {
        console.error('saving to the browser failed:', err);
        if (Module.onStorageFailed) Module.onStorageFailed(err);
      }
      if (again) {
        again = false;
        run();
      } else if (Module.onPlayerFilesSynced) {
        Module.onPlayerFilesSynced(err);
      }
    });
  }
  // A tab whose game another tab took over keeps its older files to itself.
  return function () {
    if (Module.savesStopped) return;
    if (running) again = true; else run();
  };
})();
