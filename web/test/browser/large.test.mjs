// Large outputs keep the page responsive: on three programs that print megabytes (up to the
// output cap), no task of the page lasts 100 ms from Run through the steps, stepping included,
// and Stop is taken within 100 ms while the output streams and while the steps are read. The
// figures are printed as tables.
//
// The bound is on wall time, as the page's long tasks tell it; on a busy machine a task also
// waits for a core. So the page's main thread is traced as well (the light "toplevel" category)
// for the time it ran in each task: a task over the bound in which the page itself ran less is
// reported with the machine's load, not failed; one in which it ran as long fails.
//   node --test test/browser/large.test.mjs   (after scripts/web-build)
import { test, after } from 'node:test';
import assert from 'node:assert/strict';
import { loadavg, availableParallelism } from 'node:os';
import { openBrowser, openPage } from './browser.mjs';

const LONG = 100; // ms

// tamburk lists its store after every statement: 400 assignments and 400 writes print 7.5 MB
// (pelvo, with its trace lines, 11.5 MB); velt --debug's tracks grow with every statement, so
// 3,000 statements print 58 MB, cut at the 20 MB cap.
function interpProgram() {
  let source = 'begin\n';
  for (let i = 0; i < 400; i++) source += `  $v${i} = ${i};\n`;
  for (let i = 0; i < 400; i++) source += `  write($v${i});\n`;
  return `${source}end\n`;
}
function veltProgram() {
  let source = '{\n';
  for (let i = 0; i < 3000; i++) source += `  $v${i % 50}$ := ${i} + 1;\n`;
  return `${source}}\n`;
}
const PROGRAMS = [
  ['tamburk', interpProgram()],
  ['pelvo', interpProgram()],
  ['velt --debug', veltProgram()],
];

const browser = await openBrowser();
after(() => browser.close());

const load = () => `${loadavg()[0].toFixed(1)} on ${availableParallelism()} cores`;

// A fresh page with the program in it; from now on every long task is recorded, and the main
// thread traced. `tasks()` ends the trace: each task of the main thread as { start, wall, cpu }
// in ms, on the page's clock.
async function prepare(choice, source) {
  const page = await openPage(browser);
  await page.selectOption('#choice', choice);
  await page.evaluate((text) => {
    window.playground.editor.text = text;
  }, source);
  const cdp = await page.context().newCDPSession(page);
  const events = [];
  cdp.on('Tracing.dataCollected', ({ value }) => events.push(...value));
  await cdp.send('Tracing.start', {
    traceConfig: {
      includedCategories: ['toplevel', 'blink.user_timing'],
      excludedCategories: ['*'],
    },
    transferMode: 'ReportEvents',
  });
  await page.evaluate(() => {
    window.longTasks = [];
    new PerformanceObserver((list) => {
      for (const e of list.getEntries()) window.longTasks.push([e.startTime, e.duration]);
    }).observe({ type: 'longtask', buffered: true });
    window.runAt = performance.mark('run').startTime;
  });
  const tasks = async () => {
    const done = new Promise((resolve) => cdp.once('Tracing.tracingComplete', resolve));
    await cdp.send('Tracing.end');
    await done;
    const runAt = await page.evaluate(() => window.runAt);
    // The mark, made on the page's main thread, gives the thread and the clock.
    const mark = events.find((e) => e.name === 'run' && e.cat.includes('user_timing'));
    return events
      .filter((e) => e.ph === 'X' && e.pid === mark.pid && e.tid === mark.tid)
      .filter((e) => e.name.endsWith('RunTask') && e.tdur !== undefined)
      .map((e) => ({
        start: (e.ts - mark.ts) / 1000 + runAt,
        wall: e.dur / 1000,
        cpu: e.tdur / 1000,
      }));
  };
  return { page, tasks };
}

// The time the main thread ran from `from` to `to` (page's clock, ms): of each task, the share
// of its thread time that falls in there.
const ranIn = (tasks, from, to) =>
  tasks.reduce((sum, t) => {
    const overlap = Math.min(to, t.start + t.wall) - Math.max(from, t.start);
    return overlap > 0 && t.wall > 0 ? sum + (t.cpu * overlap) / t.wall : sum;
  }, 0);

test('no task of 100 ms or more from Run through stepping, on three large outputs', async () => {
  const rows = [];
  const over = [];
  for (const [choice, source] of PROGRAMS) {
    const { page, tasks } = await prepare(choice, source);
    await page.click('#run');
    await page.waitForFunction(() => window.playground.runs > 0, null, {
      timeout: 300000,
      polling: 100,
    });
    const ready = await page.evaluate(() => performance.now() - window.runAt);
    // Through the steps as a user would: the last, back and on, by token and by statement or
    // shunting-yard step, the slider to the middle, a click on a line of the program.
    for (const button of ['last', 'prev', 'next']) await page.click(`#step-${button}`);
    for (const button of ['token-prev', 'token-next', 'part-prev', 'part-next']) {
      await page.click(`#${button}`);
    }
    await page.$eval('#step-slider', (s) => {
      s.value = String(Math.floor(Number(s.max) / 2));
      s.dispatchEvent(new Event('input'));
    });
    const middle = await page.textContent('#step-label');
    // The program's second line, an early one: its first step is far from the middle.
    await page.evaluate(() => {
      window.playground.editor.view.scrollDOM.scrollTop = 0;
    });
    await page.locator('.cm-line').nth(1).click();
    const clicked = await page.textContent('#step-label');
    // Tasks end before the next frame; wait for one more.
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => setTimeout(r, 50))));
    const got = await page.evaluate(() => ({
      output: window.playground.lastRun.bytes.length,
      steps: Number(document.getElementById('step-slider').max) + 1,
      // The tasks since Run (the observer also reports the page's loading, buffered).
      long: window.longTasks.filter(([start]) => start >= window.runAt),
    }));
    const traced = await tasks();
    assert.notEqual(middle, clicked, `${choice}: the click on a line moves to its step`);
    const longest = Math.max(0, ...got.long.map(([, wall]) => wall));
    const [start, wall] = got.long.find(([, w]) => w === longest) ?? [0, 0];
    for (const [at, w] of got.long.filter(([, d]) => d >= LONG)) {
      over.push({ choice, wall: w, ran: ranIn(traced, at, at + w) });
    }
    rows.push({
      program: choice,
      'output bytes': got.output.toLocaleString('en'),
      steps: got.steps,
      'Run to steps ms': Math.round(ready),
      'tasks ≥ 50 ms': got.long.length,
      'longest task ms': Math.round(longest),
      'page ran in it ms': Math.round(ranIn(traced, start, start + wall)),
      load: load(),
    });
    await page.close();
  }
  console.table(rows);
  for (const { choice, wall, ran } of over) {
    // The page's own work in a task must fit the bound; time beyond it waiting for a core is
    // the machine's, and is said.
    assert.ok(ran < LONG, `${choice}: a task of ${Math.round(wall)} ms, the page ran ${ran} ms`);
    console.log(
      `${choice}: a task of ${Math.round(wall)} ms, of which the page's main thread ran ` +
        `${Math.round(ran)} ms; it waited for a core the rest (load ${load()})`,
    );
  }
});

// Stop pressed (a real click) while the output streams, then while the steps are read: the time
// from the click's event to the status saying "stopped", measured in the page.
test('Stop is taken within 100 ms while the output streams and while the steps are read', async () => {
  const [choice, source] = PROGRAMS[2];
  const rows = [];
  const notes = {};
  for (const moment of ['output', 'steps']) {
    const { page, tasks } = await prepare(choice, source);
    const stop = await page.locator('#stop').boundingBox();
    await page.evaluate(() => {
      const status = document.getElementById('status');
      document.getElementById('stop').addEventListener('click', (e) => {
        window.stopClick = e.timeStamp;
      });
      new MutationObserver(() => {
        // "stopped", or "… — reading the steps stopped" (not "stopped at the output cap").
        if (/^stopped$|steps stopped$/.test(status.textContent)) {
          window.stoppedAt ??= performance.now();
        }
      }).observe(status, { childList: true, characterData: true, subtree: true });
    });
    await page.click('#run');
    // A few MB into the output, or some way into the steps' reading.
    if (moment === 'output') {
      await page.waitForFunction(() => window.playground.output.length > 2e6, null, {
        polling: 10,
      });
    } else {
      await page.waitForSelector('#status[data-state="steps"]');
      await page.waitForTimeout(300);
    }
    await page.mouse.click(stop.x + stop.width / 2, stop.y + stop.height / 2);
    await page.waitForFunction(() => window.stoppedAt !== undefined);
    const got = await page.evaluate(() => ({
      click: window.stopClick,
      stopped: window.stoppedAt,
      status: document.getElementById('status').textContent,
      output: window.playground.output.length,
    }));
    if (moment === 'steps') {
      // The steps read before Stop are shown, and the note says where they end.
      await page.waitForSelector('#steps:not([hidden])');
      got.note = await page.textContent('#steps-note');
    }
    const delay = got.stopped - got.click;
    notes[moment] = got.note;
    rows.push({
      'Stop while': moment,
      status: got.status,
      'output chars': got.output.toLocaleString('en'),
      'click to "stopped" ms': Math.round(delay),
      'page ran meanwhile ms': Math.round(ranIn(await tasks(), got.click, got.stopped)),
      load: load(),
    });
    await page.close();
  }
  console.table(rows);
  // Stop while the output streams is taken before the run ends: the status is the run's.
  assert.equal(rows[0].status, 'stopped');
  assert.match(rows[1].status, /— reading the steps stopped$/);
  assert.match(
    notes.steps,
    /^Stop ended the reading of the steps: these are the steps of the first /,
  );
  for (const row of rows) {
    const delay = row['click to "stopped" ms'];
    const ran = row['page ran meanwhile ms'];
    if (delay < LONG) continue;
    assert.ok(ran < LONG, `Stop while ${row['Stop while']}: ${delay} ms, the page ran ${ran} ms`);
    console.log(
      `Stop while ${row['Stop while']}: ${delay} ms, of which the page's main thread ran ` +
        `${ran} ms; it waited for a core the rest (load ${row.load})`,
    );
  }
});
