// Plays the browser build in Debian's Chromium, as a player would: the
// splash, the login on the local store, an Easy game, the guide closed, a
// block dragged by real pointer events until the turn passes, a save into a
// slot, a reload of the page and the slot loaded back. Prints its figures
// (first frame of the menu, the page's memory, the frame time while a block
// is dragged) and keeps screenshots in the folder it is given.
//   node browser-test.mjs BUILD_WEB_FOLDER OUT_FOLDER
import { spawn } from 'node:child_process';
import { mkdirSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '..', '..');
const [buildDir = path.join(root, 'build-web'), outDir = path.join(root, 'build-web', 'browser-test')] =
  process.argv.slice(2);
mkdirSync(outDir, { recursive: true });
const SEED = 7;
const failures = [];
let passed = 0;
function check(ok, what) {
  if (ok) { passed++; console.log('ok   ' + what); } else { failures.push(what); console.log('FAIL ' + what); }
}

// The page's own server, on a free port of 127.0.0.1.
const server = spawn('python3', [path.join(root, 'web', 'serve.py'), buildDir, '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
const url = await new Promise((resolve, reject) => {
  server.stdout.once('data', (d) => resolve(String(d).trim()));
  server.once('exit', (code) => reject(new Error('the server stopped: ' + code)));
});

// The save skill in the bar from the start, as scripts/demo-save.sh does.
const scene = readFileSync(path.join(root, 'assets', 'Scenes', 'SampleScene.json'), 'utf8');
const overlayScene = scene.replace('"skillNumbers": [0]', '"skillNumbers": [0, 2]');

const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox'] });
const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
await context.addInitScript((text) => { window.epochsOverlay = { 'Scenes/SampleScene.json': text }; }, overlayScene);
const page = await context.newPage();
page.on('pageerror', (e) => console.log('[page error] ' + e.message));

const state = () => page.evaluate(() => epochs.state());
async function until(what, test, timeoutMs = 30000) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const s = await state().catch(() => null);
    if (s && test(s)) return s;
    if (Date.now() > end) throw new Error('timed out waiting for ' + what + (s ? ' (scene ' + s.scene + ')' : ''));
    await page.waitForTimeout(100);
  }
}
async function at(target) {
  const p = await page.evaluate((t) => epochs.target(t), target);
  if (!p) throw new Error('no object at ' + target);
  return p;
}
async function click(target) {
  const [x, y] = await at(target);
  await page.mouse.move(x, y);
  await page.mouse.down();
  await page.waitForTimeout(50);
  await page.mouse.up();
  await page.waitForTimeout(50);
}
async function drag(from, to, steps = 12) {
  const [x0, y0] = await at(from);
  const [x1, y1] = await at(to);
  await page.mouse.move(x0, y0);
  await page.mouse.down();
  for (let i = 1; i <= steps; i++) {
    await page.mouse.move(x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps);
    await page.waitForTimeout(20);
  }
  await page.mouse.up();
}
async function load(query = '') {
  const started = Date.now();
  await page.goto(url + '?seed=' + SEED + query);
  await page.waitForFunction(() => window.Module && Module.calledRun, null, { timeout: 60000 });
  await until('the first frame', (s) => s.frame >= 1);
  console.log('first frame: ' + (Date.now() - started) + ' ms after the page was asked for');
  return started;
}
async function logIn() {
  await until('the login button', (s) => s.scene === 'boot' && s.state && s.state.loginShown && s.state.buttonInteractable, 30000);
  await click('Canvas/Login/LoginButton');
  return until('the menu', (s) => s.scene === 'Menu' && !s.state.fading);
}

try {
  const started = await load();
  await until('the splash', (s) => s.scene === 'boot' && s.state.splashShown);
  check(true, 'the page loads and shows the splash');
  const menu = await logIn();
  console.log('menu reached after ' + ((Date.now() - started) / 1000).toFixed(1) + ' s (splash and login included)');
  check(menu.scene === 'Menu', 'the local store lets the player in and the menu follows');
  check(!JSON.stringify(menu.state.keyboard.choices).includes('ExitGame'), 'the menu offers no Exit in a browser');
  await page.screenshot({ path: path.join(outDir, 'menu.png') });

  await click('Canvas/Items/StartGame');
  await click('Canvas/EazySelect/Easy');
  let s = await until('the battle', (x) => x.scene === 'SampleScene' && !x.state.fading);
  for (let i = 0; i < 12 && s.state.guide && s.state.guide.shown; i++) {
    await click('GuideCanvas/StartGame/Box/Continue');
    await page.waitForTimeout(300);
    s = await state();
  }
  check(!s.state.guide.shown, 'the first-game guide is read to its end');
  s = await until('a still board', (x) => x.state.settled);
  await page.screenshot({ path: path.join(outDir, 'battle.png') });
  // The browser's window made larger: the game follows it.
  await page.setViewportSize({ width: 1600, height: 900 });
  s = await until('the larger window', (x) => x.state.screen &&
                  JSON.stringify(x.state.screen.windowSize) === '[1600,900]', 10000).catch(() => null);
  check(s !== null, 'the canvas follows the page to 1600 x 900');
  await page.screenshot({ path: path.join(outDir, 'battle-1600.png') });
  await page.setViewportSize({ width: 1280, height: 720 });
  await until('the window back', (x) => JSON.stringify(x.state.screen.windowSize) === '[1280,720]', 10000).catch(() => null);
  await page.keyboard.press('Escape');
  await until('the settings panel', (x) => x.state.esc && x.state.esc.shown);
  await page.screenshot({ path: path.join(outDir, 'settings.png') });
  await page.keyboard.press('Escape');
  s = await until('the settings panel closed', (x) => x.state.esc && !x.state.esc.shown && x.state.settled);

  // A block moved to a free cell beside it, by real pointer events.
  const cells = s.state.cells;
  const cellAt = (x, y) => cells.find((c) => c.x === x && c.y === y);
  const inBoard = (x, y) => x >= 0 && y >= 0 && x < s.state.wideLimit && y < s.state.hightLimit;
  let move = null;
  for (const c of cells) {
    if (![1, 2, 3].includes(c.kind) || !inBoard(c.x, c.y)) continue;
    for (const [dx, dy] of [[1, 0], [-1, 0], [0, 1], [0, -1]]) {
      const n = cellAt(c.x + dx, c.y + dy);
      if (n && n.kind === 0 && inBoard(n.x, n.y)) { move = [c, n]; break; }
    }
    if (move) break;
  }
  check(move !== null, 'the board has a block with a free cell beside it');
  const turn = s.state.calendar.turn;
  const cell = (c) => `Canvas/BoardArea/Board/Cells/Cell_${c.x}_${c.y}`;
  const measuring = page.evaluate(() => new Promise((resolve) => {
    const times = []; let last = performance.now();
    function tick(now) { times.push(now - last); last = now; if (times.length < 60) requestAnimationFrame(tick); else resolve(times); }
    requestAnimationFrame(tick);
  }));
  await drag(cell(move[0]), cell(move[1]), 30);
  const times = (await measuring).sort((a, b) => a - b);
  console.log('frame while dragging: ' + times[Math.floor(times.length / 2)].toFixed(2) + ' ms (median of ' + times.length + ')');
  s = await until('the next turn', (x) => x.state.calendar.turn > turn && x.state.settled);
  check(s.state.calendar.turn === turn + 1, 'the drag moved the block and the turn passed');
  const memory = await page.evaluate(() => (performance.memory ? performance.memory.usedJSHeapSize : 0));
  const wasm = await page.evaluate(() => (Module.HEAP8 ? Module.HEAP8.length : 0));
  console.log('page memory: JS heap ' + (memory / 1048576).toFixed(1) + ' MiB, WebAssembly memory ' + (wasm / 1048576).toFixed(1) + ' MiB');

  // The save skill dropped on a culture block opens the slots; slot 2 takes the game.
  const culture = s.state.cells.find((c) => c.kind === 1 && inBoard(c.x, c.y));
  check(!!culture, 'the board has a culture block for the save skill');
  await drag('Canvas/ButtomUI/Skills/SkillWell1/Skill', cell(culture));
  s = await until('the slot screen', (x) => x.state.saveGame && x.state.saveGame.open);
  await page.screenshot({ path: path.join(outDir, 'save.png') });
  await click('SaveGame/Screen/Panel/SaveCell2');
  s = await until('the slot saved', (x) => x.state.saveGame.slots[2] && x.state.saveGame.slots[2].exist);
  const savedTurn = s.state.calendar.turn;
  check(true, 'slot 2 holds the game');
  await page.evaluate(() => epochs.persist());

  // A new visit of the page finds the slot in the browser's storage.
  await load();
  await logIn();
  await click('Canvas/Items/LoadGame');
  s = await until('the slots', (x) => x.state.saveGame && x.state.saveGame.open);
  check(s.state.saveGame.slots[2] && s.state.saveGame.slots[2].exist, 'after a reload the slot is still there');
  await click('SaveGame/Screen/Panel/SaveCell2');
  s = await until('the loaded battle', (x) => x.scene === 'SampleScene' && !x.state.fading && x.state.settled);
  check(s.state.calendar.turn === savedTurn, 'the slot loads back into the battle at the saved turn');
  await page.screenshot({ path: path.join(outDir, 'loaded.png') });

  // The technology panel, from the look-book scene whose culture is at the need.
  await load('&scene=TechShowcaseEnglish');
  await until('the scene', (x) => x.scene === 'TechShowcaseEnglish' || (x.state && x.state.newTech));
  await page.waitForTimeout(500);
  await click('Canvas/ButtomUI/Culture');
  s = await until('the technology panel', (x) => x.state.newTech && x.state.newTech.shown);
  await page.waitForTimeout(1500);
  await page.screenshot({ path: path.join(outDir, 'technologies.png') });
  check(true, 'the technology panel opens');
} catch (e) {
  failures.push(String(e.message || e));
  console.log('FAIL ' + (e.message || e));
  await page.screenshot({ path: path.join(outDir, 'failure.png') }).catch(() => {});
} finally {
  await browser.close();
  server.kill();
}
console.log(`${passed} passed, ${failures.length} failed`);
process.exit(failures.length ? 1 : 0);
