// The host page of the browser edition: loads the program with a progress bar, keeps its saved
// data in the browser's database, and, for a server in sandbox mode, plays the part of the social
// network the game is embedded in (user info, payment box, wall posts).
"use strict";

(function () {
  var server = window.vexaServer || { passPhrase: "", sandbox: false };
  // The game server is the one that served this page; nothing in the page's address can point
  // the game elsewhere.
  var origin = window.location.origin + "/";
  var savedFolder = "/vexa";
  var packagesFolder = "/vexa-packages";
  var builtInPackage = "builtin.vxp";

  // The page speaks the game's language: Russian on the Russian networks, English on Facebook.
  var pageTexts = {
    en: {
      loading: "Loading…",
      resources: "Loading resources…",
      program: "Loading the game…",
      noWebGL: "Vexa needs a browser with WebGL 2. Please open it in a current browser.",
      noResources: "The game's resources could not be loaded: ",
      noProgram: "The game could not be loaded.",
      stopped: "The game stopped: ",
      pointer: "Click to play"
    },
    ru: {
      loading: "Загрузка…",
      resources: "Загрузка ресурсов…",
      program: "Загрузка игры…",
      noWebGL: "Для Vexa нужен браузер с WebGL 2. Откройте игру в современном браузере.",
      noResources: "Не удалось загрузить ресурсы игры: ",
      noProgram: "Не удалось загрузить игру.",
      stopped: "Игра остановилась: ",
      pointer: "Щёлкните, чтобы играть"
    }
  };
  var pageLanguage = new URLSearchParams(window.location.search).get("sn") === "fb" ? "en" : "ru";
  var texts = pageTexts[pageLanguage];
  document.documentElement.lang = pageLanguage;

  var fill = document.getElementById("fill");
  var statusLine = document.getElementById("status");
  var loading = document.getElementById("loading");
  var canvas = document.getElementById("canvas");
  statusLine.textContent = texts.loading;

  function showMessage(text) {
    var box = document.getElementById("message");
    box.textContent = text;
    box.hidden = false;
    loading.hidden = true;
  }

  function hasWebGL2() {
    try {
      return !!document.createElement("canvas").getContext("webgl2");
    } catch (e) {
      return false;
    }
  }

  // ---- loading -------------------------------------------------------------------------------
  // Two downloads are shown on one bar: the built-in resources, then the program.
  var progress = { builtIn: 0, program: 0 };
  function showProgress() {
    var done = 0.3 * progress.builtIn + 0.7 * progress.program;
    fill.style.width = Math.round(done * 100) + "%";
  }

  // The page's own fetch, kept before the program's download is routed through fetchWithProgress.
  var plainFetch = window.fetch.bind(window);

  function fetchWithProgress(address, onFraction) {
    return plainFetch(address, { credentials: "same-origin" }).then(function (response) {
      if (!response.ok) throw new Error(address + ": HTTP " + response.status);
      var total = Number(response.headers.get("Content-Length")) || 0;
      if (!response.body || !total) return response.arrayBuffer();
      var reader = response.body.getReader();
      var chunks = [];
      var received = 0;
      function pump() {
        return reader.read().then(function (step) {
          if (step.done) {
            var all = new Uint8Array(received);
            var at = 0;
            chunks.forEach(function (c) { all.set(c, at); at += c.length; });
            return all.buffer;
          }
          chunks.push(step.value);
          received += step.value.length;
          onFraction(Math.min(received / total, 1));
          return pump();
        });
      }
      return pump();
    });
  }

  var syncing = false;
  var syncAgain = false;
  function syncSaved() {
    // One write to the database at a time; a request meanwhile is folded into the next one.
    if (syncing) { syncAgain = true; return; }
    syncing = true;
    FS.syncfs(false, function (error) {
      syncing = false;
      if (error) console.error("saving failed", error);
      if (syncAgain) { syncAgain = false; syncSaved(); }
    });
  }

  function start() {
    if (!hasWebGL2()) {
      showMessage(texts.noWebGL);
      return;
    }
    window.Module = {
      canvas: canvas,
      arguments: ["--server", origin],
      preRun: [function () {
        FS.mkdir(savedFolder);
        FS.mount(IDBFS, {}, savedFolder);
        addRunDependency("saved-data");
        FS.syncfs(true, function (error) {
          if (error) console.error("saved data could not be read", error);
          removeRunDependency("saved-data");
        });
        FS.mkdir(packagesFolder);
        addRunDependency("built-in");
        statusLine.textContent = texts.resources;
        fetchWithProgress(origin + "assets/" + builtInPackage, function (f) {
          progress.builtIn = f;
          showProgress();
        }).then(function (bytes) {
          FS.writeFile(packagesFolder + "/" + builtInPackage, new Uint8Array(bytes));
          progress.builtIn = 1;
          showProgress();
          removeRunDependency("built-in");
        }).catch(function (error) {
          showMessage(texts.noResources + error.message);
        });
      }],
      vexaSyncSaved: syncSaved,
      vexaWantsPointer: function (wanted) {
        pointerWanted = wanted;
        showPointerHint();
      },
      vexaReady: function () {
        loading.hidden = true;
        canvas.focus();
      },
      print: function (text) { console.log(text); },
      // The game logs every level to the error stream; only its errors are errors of the page.
      printErr: function (text) {
        if (/^\[(error|fatal)\]/.test(text)) console.error(text); else console.log(text);
      },
      onAbort: function (what) { showMessage(texts.stopped + what); },
    };
    window.addEventListener("pagehide", function () { if (window.FS) syncSaved(); });
    document.addEventListener("visibilitychange", function () {
      if (document.visibilityState === "hidden" && window.FS) syncSaved();
    });
    statusLine.textContent = texts.program;
    var script = document.createElement("script");
    script.src = "web/vexa.js";
    script.onerror = function () { showMessage(texts.noProgram); };
    // The program's own download is reported through the wasm fetch of the runtime.
    window.fetch = function (address, options) {
      if (typeof address === "string" && address.endsWith(".wasm")) {
        return fetchWithProgress(address, function (f) { progress.program = f; showProgress(); })
          .then(function (bytes) {
            return new Response(bytes, { headers: { "Content-Type": "application/wasm" } });
          });
      }
      return plainFetch(address, options);
    };
    document.body.appendChild(script);
  }

  // ---- the pointer ---------------------------------------------------------------------------
  // The game looks round with the mouse only once the browser has given it the pointer, which
  // the browser does on a click; until then a hint says so.
  var pointerHint = document.getElementById("pointer-hint");
  var pointerWanted = false;
  function showPointerHint() {
    pointerHint.hidden = !pointerWanted || document.pointerLockElement === canvas;
  }
  pointerHint.textContent = texts.pointer;
  document.addEventListener("pointerlockchange", showPointerHint);

  // ---- calls into the game ------------------------------------------------------------------
  // The page calls one method of a named game object with one text argument or none.
  function callGame(object, method, argument) {
    if (!window.Module || !Module.ccall) return;
    Module.ccall("vexa_page_call", null, ["string", "string", "string"],
                 [String(object), String(method), argument === undefined || argument === null ? null : String(argument)]);
  }
  window.vexaCallGame = callGame;

  // ---- the network's part, for a server in sandbox mode --------------------------------------
  // The real networks' pages are out of reach here; in the sandbox this page answers as they
  // would, for one test player per network, and tells the game server of a payment as the
  // network's own notice would. The network is picked with "?sn=vk|ok|fb|mm"; Mail.ru is the
  // default.
  var platformObject = "Platform";
  var networks = ["vk", "ok", "fb", "mm"];

  function sandboxNetwork() {
    var asked = new URLSearchParams(window.location.search).get("sn");
    return networks.indexOf(asked) >= 0 ? asked : "mm";
  }

  function sandboxUser(sn) {
    var key = "vexa-sandbox-user-" + sn;
    var id = window.localStorage.getItem(key);
    if (!id) {
      id = String(100000 + Math.floor(Math.random() * 900000));
      window.localStorage.setItem(key, id);
    }
    return id;
  }

  function randomHex(n) {
    var bytes = new Uint8Array(n / 2);
    window.crypto.getRandomValues(bytes);
    return Array.prototype.map.call(bytes, function (b) { return ("0" + b.toString(16)).slice(-2); }).join("");
  }

  /// The launch settings a network's page hands the game, with the network's own parameters.
  function launchSettings(sn) {
    var user = sandboxUser(sn);
    var settings = { sn: sn, server: origin, mainPhpScript: sn + "/mainScript.php", assets: origin + "assets/", ref: "sandbox" };
    var token = randomHex(32);
    if (sn === "vk") {
      settings.viewer_id = user;
      settings.access_token = token;
      settings.api_id = "1";
      settings.auth_key = randomHex(32);
    } else if (sn === "ok") {
      settings.logged_user_id = user;
      settings.session_key = token;
      settings.session_secret_key = randomHex(32);
      settings.application_key = "SANDBOX";
      settings.api_server = "https://api.ok.ru/";
      settings.auth_sig = randomHex(32);
    } else if (sn === "fb") {
      settings.uid = user;
      settings.access_token = token;
    } else if (sn === "mm") {
      settings.vid = user;
      settings.app_id = "1";
      settings.session_key = token;
    }
    return settings;
  }

  // MD5 of a UTF-8 text as 32 lower-case hex digits: the game server's signature.
  function md5(text) {
    var bytes = new TextEncoder().encode(text);
    var words = new Uint32Array(((bytes.length + 8 >> 6) + 1) * 16);
    for (var i = 0; i < bytes.length; i++) words[i >> 2] |= bytes[i] << (i % 4 * 8);
    words[bytes.length >> 2] |= 0x80 << (bytes.length % 4 * 8);
    words[words.length - 2] = bytes.length * 8;
    words[words.length - 1] = Math.floor(bytes.length / 0x20000000);
    var shifts = [7, 12, 17, 22, 5, 9, 14, 20, 4, 11, 16, 23, 6, 10, 15, 21];
    var k = [];
    for (i = 0; i < 64; i++) k[i] = Math.floor(Math.abs(Math.sin(i + 1)) * 4294967296) >>> 0;
    var a0 = 0x67452301, b0 = 0xefcdab89, c0 = 0x98badcfe, d0 = 0x10325476;
    for (var block = 0; block < words.length; block += 16) {
      var a = a0, b = b0, c = c0, d = d0;
      for (i = 0; i < 64; i++) {
        var f, g, round = i >> 4;
        if (round === 0) { f = (b & c) | (~b & d); g = i; }
        else if (round === 1) { f = (d & b) | (~d & c); g = (5 * i + 1) % 16; }
        else if (round === 2) { f = b ^ c ^ d; g = (3 * i + 5) % 16; }
        else { f = c ^ (b | ~d); g = (7 * i) % 16; }
        var sum = (a + f + k[i] + words[block + g]) >>> 0;
        var s = shifts[round * 4 + i % 4];
        a = d; d = c; c = b;
        b = (b + ((sum << s) | (sum >>> (32 - s)))) >>> 0;
      }
      a0 = (a0 + a) >>> 0; b0 = (b0 + b) >>> 0; c0 = (c0 + c) >>> 0; d0 = (d0 + d) >>> 0;
    }
    return [a0, b0, c0, d0].map(function (w) {
      var hex = "";
      for (var j = 0; j < 4; j++) hex += ("0" + ((w >>> (j * 8)) & 255).toString(16)).slice(-2);
      return hex;
    }).join("");
  }
  window.vexaMd5 = md5;

  /// Tells the game server of a paid order as the network's notice would: signed like the game's
  /// own requests, naming the payer by his user id on the network, with his cookie.
  function notifyServer(sn, order) {
    var fields = { uid: sandboxUser(sn), order: String(order), receipt: "sandbox-" + sn + "-" + Date.now() };
    var keys = Object.keys(fields).sort();
    var signed = "", body = "";
    keys.forEach(function (key) {
      signed += key + "=" + fields[key];
      body += key + "=" + encodeURIComponent(fields[key]) + "&";
    });
    // The game server signs with the digest of its pass phrase, not the phrase itself.
    body += "sig=" + md5(signed + md5(server.passPhrase));
    return plainFetch(origin + sn + "/mainScript.php", {
      method: "POST", credentials: "include", body: body,
      headers: { "Content-Type": "application/x-www-form-urlencoded" }
    }).then(function (answer) { return answer.text(); });
  }

  var pendingOrder = null;
  function note(text) {
    var box = document.getElementById("sandbox-note");
    box.textContent = text;
    box.hidden = false;
    clearTimeout(note.timer);
    note.timer = setTimeout(function () { box.hidden = true; }, 4000);
  }

  function paymentBox(order, text) {
    pendingOrder = order;
    document.getElementById("sandbox-text").textContent = text;
    document.getElementById("sandbox-box").hidden = false;
    if (document.exitPointerLock) document.exitPointerLock();
  }

  function closePaymentBox(sn, paid) {
    document.getElementById("sandbox-box").hidden = true;
    var order = pendingOrder;
    pendingOrder = null;
    if (!paid || order === null) return;
    notifyServer(sn, order).then(function (answer) {
      if (answer !== "ok") {
        note("The payment was refused");
        return;
      }
      // Each network confirms once: Facebook without a payment id, the others with one.
      if (sn === "fb") callGame(platformObject, "OnOrderSuccess");
      else callGame(platformObject, "OnOrderSuccess2", "sandbox-" + Date.now());
    }, function () { note("The payment could not be sent"); });
  }

  function installSandbox() {
    var sn = sandboxNetwork();
    document.getElementById("sandbox-ok").onclick = function () { closePaymentBox(sn, true); };
    document.getElementById("sandbox-cancel").onclick = function () { closePaymentBox(sn, false); };
    window.SendSettingsToPlayer = function () {
      callGame(platformObject, "LaunchVars", JSON.stringify(launchSettings(sn)));
    };
    window.GetUserInfo = function (uid) {
      var profile = { id: String(uid), first_name: "Sandbox", last_name: "Player", sex: 2, gender: "male",
                      bdate: "20.5.1990", birthday: "05/20/1990",
                      currency: { usd_exchange_inverse: 1, user_currency: "USD" } };
      if (sn === "fb") profile.locale = "en_US";
      callGame(platformObject, "OnUserInfo", JSON.stringify(profile));
    };
    window.GetMissionStatus = function () {};
    window.OpenUrl = function (address) { note("Would open " + address); };
    window.InviteFrends = function () { note("Invitation window"); };
    window.InstallMenu = function () { note("Install menu"); };
    window.PostInvite = function () { note("Invitation posted"); };
    window.VexaPostOnWall = function (text) { note("Posted on the wall: " + text); };
    window.VexaPostStory = function (action, type, object) { note("Story: " + action + " " + type + " " + object); };
    window.PostOnWallLevelUp = function (uid, photo) { note("Screenshot posted: " + photo); };
    window.GotoUserByUID = function (uid) { note("Would open the profile of " + uid); };
    // Odnoklassniki and Mail.ru give a whole price; Facebook the gold to buy.
    window.showPaymentBox = function (amount) {
      var n = Number(amount);
      if (sn === "fb") paymentBox("gold" + Math.round(n), "Sandbox payment box: buy " + n + " gold?");
      else paymentBox(String(Math.trunc(n)), "Sandbox payment box: pay " + n + "?");
    };
    // The VK adapter's order box is a script that calls VK's client method.
    window.VK = {
      callMethod: function (name, params) {
        if (name !== "showOrderBox" || !params) return;
        if (params.type === "votes") paymentBox(String(params.votes), "Sandbox order: " + params.votes + " votes");
        else paymentBox(String(params.item), "Sandbox order: " + params.item);
      }
    };
  }

  if (server.sandbox) installSandbox();
  start();
})();
